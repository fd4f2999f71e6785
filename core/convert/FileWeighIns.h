#pragma once

#include "ConversionOptions.h"
#include "RecordCounts.h"
#include "WeighIn.h"

#include <wx/string.h>

#include <vector>

class ExportFile;
class ExportWeighIns;

// The weigh-ins one export file gives, exactly those its output file would
// hold with the same options, in the order it would hold them, and what
// became of its records.
struct FileWeighIns
{
    bool read = false; // false: the file could not be read (logged)
    // Why it could not be read, in a few words (FileFailure); empty when
    // it was read.
    wxString failure;
    std::vector<WeighIn> weighIns;
    // Of a Fitbit file: its records and why some were left out. Of a
    // Google Health file: only the weigh-ins kept and left out as such.
    RecordCounts counts;
};

// Reads `file` (a Fitbit or Google Health weight file, on disk or in an
// archive) under `options`, with `export_` collected for the run as for a
// conversion (ExportWeighIns::Collect). Writes nothing.
FileWeighIns ReadFileWeighIns(const ExportFile& file, const ConversionOptions& options,
                              const ExportWeighIns& export_);

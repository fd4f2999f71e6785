#pragma once

#include "ConversionOptions.h"
#include "RecordCounts.h"
#include "WeighIn.h"
#include "WeightFileConverter.h"

#include <wx/string.h>

#include <vector>

class ExportFile;
class ExportWeighIns;
class WeighInSink;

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

// Reads `file` (a Fitbit or Google Health weight file or an Apple Health
// export, on disk or in an archive; an Apple Health export's records come
// from `export_`, read there once for the run) under `options`, with `export_` collected for the run as for a
// conversion (ExportWeighIns::Collect). Writes nothing.
FileWeighIns ReadFileWeighIns(const ExportFile& file, const ConversionOptions& options,
                              const ExportWeighIns& export_);

// The same, handing each weigh-in to `sink` as it is read, instead of
// keeping them as WeighIns: false when the file could not be read (logged;
// the sink may have been given part of its weigh-ins). `control.stop` is
// asked as the file is read, and ends the reading with ReadingStopped;
// `control.restart` is called when the sink is to drop what it was given
// (the file is read again from its start).
bool ReadFileWeighIns(const ExportFile& file, const ConversionOptions& options, const ExportWeighIns& export_,
                      WeighInSink& sink, RecordCounts& counts, const WeightFileConverter::ReadControl& control);

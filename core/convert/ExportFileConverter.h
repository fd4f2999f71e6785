#pragma once

#include "ExportFile.h"
#include "WeightFileConverter.h"

class ExportWeighIns;

// The conversion of one weight file found by ExportDiscovery, whatever its
// kind and wherever it lies: a Fitbit file on disk exactly as
// WeightFileConverter::Convert does it, an entry of an archive from its
// stream, a Google Health file through GoogleHealthConverter. Outcomes and
// messages are those of WeightFileConverter::Convert.
class ExportFileConverter
{
public:
    using Outcome = WeightFileConverter::Outcome;

    // `weighIns`: what the run's Google Health files need from the rest of
    // the export, collected before the first file.
    explicit ExportFileConverter(const ExportWeighIns& weighIns) : m_weighIns(weighIns) {}

    // An entry of an archive gets no modification time with the
    // keep-time option: its output has the time it was written.
    Outcome Convert(const ExportFile& input, const wxString& outputPath, const ConversionOptions& options,
                    bool replaceExisting) const;

private:
    Outcome ConvertGoogleHealth(const ExportFile& input, const wxString& outputPath,
                                const ConversionOptions& options, bool replaceExisting) const;

    const ExportWeighIns& m_weighIns;
};

#pragma once

#include "ExportFile.h"
#include "WeightFileConverter.h"

#include "WeighIn.h"

#include <map>
#include <vector>

class ExportWeighIns;

// The conversion of one weight file found by ExportDiscovery, wherever it
// lies: a Fitbit file on disk exactly as WeightFileConverter::Convert does
// it, an entry of an archive from its stream. A Google Health file or an
// Apple Health export is read once by GoogleHealthWeighIns and written a
// month at a time by SaveGoogleHealth (BatchRun::ConvertOne), so that one
// whose every weigh-in lies outside the dates or another file of the run
// gives writes nothing. Outcomes and messages are those of
// WeightFileConverter::Convert.
class ExportFileConverter
{
public:
    using Outcome = WeightFileConverter::Outcome;

    // `weighIns`: what the run's Google Health files need from the rest of
    // the export, collected before the first file.
    explicit ExportFileConverter(const ExportWeighIns& weighIns) : m_weighIns(weighIns) {}

    // Converts a Fitbit weight file. An entry of an archive gets no
    // modification time with the keep-time option: its output has the time
    // it was written.
    // `counts`, when given, gets what became of the records.
    Outcome Convert(const ExportFile& input, const wxString& outputPath, const ConversionOptions& options,
                    bool replaceExisting, RecordCounts* counts = nullptr) const;

    // The weigh-ins of a Google Health file; false, logged, when it cannot
    // be read. What was left out is said here, once for the file.
    bool GoogleHealthWeighIns(const ExportFile& input, const ConversionOptions& options,
                              std::vector<WeighIn>& weighIns, RecordCounts* counts = nullptr) const;

    // Writes weigh-ins given by GoogleHealthWeighIns into `outputPath`, in
    // the options' format, as Convert writes them.
    static Outcome SaveGoogleHealth(const ExportFile& input, const std::vector<WeighIn>& weighIns,
                                    const wxString& outputPath, const ConversionOptions& options,
                                    bool replaceExisting);

    // The weigh-ins of each local calendar month (year * 100 + month), in
    // order: a Google Health file gives one output per month, as Garmin's
    // import fails on large files and Fitbit's own export keeps about a
    // month a file.
    static std::map<int, std::vector<WeighIn>> ByMonth(const std::vector<WeighIn>& weighIns);

private:
    const ExportWeighIns& m_weighIns;
};

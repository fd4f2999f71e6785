/*
 * Takes one weight file of an export to its conversion: a file on disk by its path, an archive
 * entry through a stream. For exports that are written by the month, GoogleHealthWeighIns reads
 * the weigh-ins, ByMonth groups them and SaveGoogleHealth formats and saves one group.
 */
#include "ExportFileConverter.h"

#include "FileModTime.h"
#include "FileWeighIns.h"
#include "WeighInFormats.h"

ExportFileConverter::Outcome ExportFileConverter::Convert(const ExportFile& input, const wxString& outputPath,
                                                          const ConversionOptions& options,
                                                          bool replaceExisting, RecordCounts* counts) const
{
    if (!input.IsInArchive())
        return WeightFileConverter::Convert(input.Path(), outputPath, options, replaceExisting, counts);
    // The function opens the entry anew at each call, so the conversion can start again from its
    // first byte.
    return WeightFileConverter::ConvertStream([&input] { return input.Open(); }, input.MessageName(), outputPath,
                                              options, replaceExisting, counts);
}

bool ExportFileConverter::GoogleHealthWeighIns(const ExportFile& input, const ConversionOptions& options,
                                               std::vector<WeighIn>& weighIns, RecordCounts* counts) const
{
    FileWeighIns read = ReadFileWeighIns(input, options, m_weighIns);
    weighIns = std::move(read.weighIns);
    // The counts are handed over even when the read failed.
    if (counts)
        *counts = read.counts;
    return read.read;
}

ExportFileConverter::Outcome ExportFileConverter::SaveGoogleHealth(const ExportFile& input,
                                                                   const std::vector<WeighIn>& weighIns,
                                                                   const wxString& outputPath,
                                                                   const ConversionOptions& options,
                                                                   bool replaceExisting)
{
    const bool keepFileTime = options.keepFileTime;
    FileModTime inputTime;
    // An archive entry has no path on disk to take a time from, so its time is not asked for.
    const bool timeRead = keepFileTime && !input.IsInArchive() && inputTime.Read(input.Path());
    const std::unique_ptr<WeighInFormat> format = MakeWeighInFormat(options);
    std::string body;
    for (const WeighIn& weighIn : weighIns)
        format->Append(weighIn, body);
    const Outcome outcome = WeightFileConverter::SaveWeighIns(*format, body, outputPath, options, replaceExisting);
    // With any outcome but Converted, the time of whatever lies at `outputPath` is left alone.
    if (outcome == Outcome::Converted && keepFileTime && !input.IsInArchive())
        WeightFileConverter::GiveTime(inputTime, timeRead, input.Path(), outputPath, options.format);
    return outcome;
}

std::map<int, std::vector<WeighIn>> ExportFileConverter::ByMonth(const std::vector<WeighIn>& weighIns)
{
    std::map<int, std::vector<WeighIn>> months;
    // A weigh-in of 31 January 2024 goes under 202401. Within a month the order given is kept, and
    // no weigh-ins give an empty map.
    for (const WeighIn& weighIn : weighIns)
        months[weighIn.local.YearMonth()].push_back(weighIn);
    return months;
}

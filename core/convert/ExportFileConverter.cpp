#include "ExportFileConverter.h"

#include "FileModTime.h"
#include "GoogleHealthConverter.h"

ExportFileConverter::Outcome ExportFileConverter::Convert(const ExportFile& input, const wxString& outputPath,
                                                          const ConversionOptions& options,
                                                          bool replaceExisting) const
{
    if (input.GetKind() != ExportFile::Kind::FitbitWeightJson)
        return ConvertGoogleHealth(input, outputPath, options, replaceExisting);
    if (!input.IsInArchive())
        return WeightFileConverter::Convert(input.Path(), outputPath, options, replaceExisting);
    return WeightFileConverter::ConvertStream([&input] { return input.Open(); }, input.MessageName(), outputPath,
                                              options, replaceExisting);
}

// The whole file is read before anything is written, as for a JSON file.
ExportFileConverter::Outcome ExportFileConverter::ConvertGoogleHealth(const ExportFile& input,
                                                                      const wxString& outputPath,
                                                                      const ConversionOptions& options,
                                                                      bool replaceExisting) const
{
    const bool keepFileTime = options.keepFileTime;
    FileModTime inputTime;
    const bool timeRead = keepFileTime && !input.IsInArchive() && inputTime.Read(input.Path());
    const std::unique_ptr<wxInputStream> stream = input.Open();
    if (!stream)
        return Outcome::Failed;
    std::string lines;
    if (!GoogleHealthConverter(options, m_weighIns).AppendLines(*stream, input.MessageName(), lines))
        return Outcome::Failed;
    const Outcome outcome = WeightFileConverter::SaveLines(lines, outputPath, options, replaceExisting);
    if (outcome == Outcome::Converted && keepFileTime && !input.IsInArchive())
        WeightFileConverter::GiveTime(inputTime, timeRead, input.Path(), outputPath);
    return outcome;
}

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

bool ExportFileConverter::ReadLines(const ExportFile& input, const ConversionOptions& options, std::string& lines) const
{
    if (input.GetKind() != ExportFile::Kind::FitbitWeightJson)
    {
        const std::unique_ptr<wxInputStream> stream = input.Open();
        return stream && GoogleHealthConverter(options, m_weighIns).AppendLines(*stream, input.MessageName(), lines);
    }
    if (!input.IsInArchive())
        return WeightFileConverter::ReadLines(input.Path(), options, lines);
    return WeightFileConverter::ReadStreamLines([&input] { return input.Open(); }, input.MessageName(), options,
                                                lines);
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
    std::string lines;
    if (!ReadLines(input, options, lines))
        return Outcome::Failed;
    const Outcome outcome = WeightFileConverter::SaveLines(lines, outputPath, options, replaceExisting);
    if (outcome == Outcome::Converted && keepFileTime && !input.IsInArchive())
        WeightFileConverter::GiveTime(inputTime, timeRead, input.Path(), outputPath);
    return outcome;
}

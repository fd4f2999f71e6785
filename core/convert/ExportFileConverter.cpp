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
        return GoogleHealthLines(input, options, lines);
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
    std::string lines;
    if (!GoogleHealthLines(input, options, lines))
        return Outcome::Failed;
    return SaveGoogleHealth(input, lines, outputPath, options, replaceExisting);
}

bool ExportFileConverter::GoogleHealthLines(const ExportFile& input, const ConversionOptions& options,
                                            std::string& lines) const
{
    const std::unique_ptr<wxInputStream> stream = input.Open();
    return stream && GoogleHealthConverter(options, m_weighIns).AppendLines(*stream, input.MessageName(), lines);
}

ExportFileConverter::Outcome ExportFileConverter::SaveGoogleHealth(const ExportFile& input, const std::string& lines,
                                                                   const wxString& outputPath,
                                                                   const ConversionOptions& options,
                                                                   bool replaceExisting)
{
    const bool keepFileTime = options.keepFileTime;
    FileModTime inputTime;
    const bool timeRead = keepFileTime && !input.IsInArchive() && inputTime.Read(input.Path());
    const Outcome outcome = WeightFileConverter::SaveLines(lines, outputPath, options, replaceExisting);
    if (outcome == Outcome::Converted && keepFileTime && !input.IsInArchive())
        WeightFileConverter::GiveTime(inputTime, timeRead, input.Path(), outputPath);
    return outcome;
}

// Each line starts with its local date, "YYYY-MM-DD".
std::map<int, std::string> ExportFileConverter::ByMonth(const std::string& lines)
{
    std::map<int, std::string> months;
    for (std::size_t start = 0; start < lines.size();)
    {
        std::size_t end = lines.find('\n', start);
        end = end == std::string::npos ? lines.size() : end + 1;
        const int month = std::stoi(lines.substr(start, 4)) * 100 + std::stoi(lines.substr(start + 5, 2));
        months[month].append(lines, start, end - start);
        start = end;
    }
    return months;
}

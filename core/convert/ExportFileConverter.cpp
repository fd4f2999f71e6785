#include "ExportFileConverter.h"

#include "FileModTime.h"
#include "GoogleHealthConverter.h"

ExportFileConverter::Outcome ExportFileConverter::Convert(const ExportFile& input, const wxString& outputPath,
                                                          bool includeTime, bool keepFileTime,
                                                          bool replaceExisting) const
{
    if (input.GetKind() != ExportFile::Kind::FitbitWeightJson)
        return ConvertGoogleHealth(input, outputPath, includeTime, keepFileTime, replaceExisting);
    if (!input.IsInArchive())
        return WeightFileConverter::Convert(input.Path(), outputPath, includeTime, keepFileTime, replaceExisting);
    return WeightFileConverter::ConvertStream([&input] { return input.Open(); }, input.MessageName(), outputPath,
                                              includeTime, replaceExisting);
}

bool ExportFileConverter::ReadLines(const ExportFile& input, bool includeTime, std::string& lines) const
{
    if (input.GetKind() != ExportFile::Kind::FitbitWeightJson)
    {
        const std::unique_ptr<wxInputStream> stream = input.Open();
        return stream && GoogleHealthConverter(includeTime, m_weighIns).AppendLines(*stream, input.MessageName(), lines);
    }
    if (!input.IsInArchive())
        return WeightFileConverter::ReadLines(input.Path(), includeTime, lines);
    return WeightFileConverter::ReadStreamLines([&input] { return input.Open(); }, input.MessageName(), includeTime,
                                                lines);
}

// The whole file is read before anything is written, as for a JSON file.
ExportFileConverter::Outcome ExportFileConverter::ConvertGoogleHealth(const ExportFile& input,
                                                                      const wxString& outputPath, bool includeTime,
                                                                      bool keepFileTime, bool replaceExisting) const
{
    FileModTime inputTime;
    const bool timeRead = keepFileTime && !input.IsInArchive() && inputTime.Read(input.Path());
    std::string lines;
    if (!ReadLines(input, includeTime, lines))
        return Outcome::Failed;
    const Outcome outcome = WeightFileConverter::SaveLines(lines, outputPath, includeTime, replaceExisting);
    if (outcome == Outcome::Converted && keepFileTime && !input.IsInArchive())
        WeightFileConverter::GiveTime(inputTime, timeRead, input.Path(), outputPath);
    return outcome;
}

#include "ExportFileName.h"

#include "orvwxFileCommon.h"

#include <wx/filename.h>

namespace
{
// `prefix`, a date "YYYY-MM-DD" in digits, then `suffix`, nothing more.
bool IsDatedName(std::string_view name, std::string_view prefix, std::string_view suffix)
{
    const std::string_view digits = "0000-00-00";
    if (name.size() != prefix.size() + digits.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    for (std::size_t i = 0; i < digits.size(); ++i)
    {
        const char c = name[prefix.size() + i];
        if (digits[i] == '-' ? c != '-' : (c < '0' || c > '9'))
            return false;
    }
    return true;
}

bool HasExtension(const wxString& name, const wxString& extension)
{
    return name.length() > extension.length() && name.Right(extension.length()).IsSameAs(extension, false);
}
} // namespace

namespace ExportFileName
{
bool Classify(std::string_view baseName, ExportFile::Kind& kind)
{
    static const std::pair<ExportFile::Kind, std::pair<std::string_view, std::string_view>> kNames[] = {
        {ExportFile::Kind::FitbitWeightJson, {"weight-", ".json"}},
        {ExportFile::Kind::GoogleWeightCsv, {"weight_", ".csv"}},
        {ExportFile::Kind::GoogleBodyFatCsv, {"body_fat_", ".csv"}},
    };
    // The whole history in one file, as exports from late 2026 hold it.
    if (baseName == "weight.csv")
    {
        kind = ExportFile::Kind::GoogleWeightCsv;
        return true;
    }
    for (const auto& [named, affixes] : kNames)
    {
        if (IsDatedName(baseName, affixes.first, affixes.second))
        {
            kind = named;
            return true;
        }
    }
    return false;
}

bool Classify(const wxString& baseName, ExportFile::Kind& kind)
{
    return Classify(std::string_view(baseName.utf8_string()), kind);
}

bool HasCsvExtension(const wxString& baseName)
{
    static const wxString extension(wxS(".csv"));
    return HasExtension(baseName, extension);
}

bool HasZipExtension(const wxString& baseName)
{
    static const wxString extension(wxS(".zip"));
    return HasExtension(baseName, extension);
}

wxString FileBaseName(const wxString& path)
{
    static const wxString separators = wxFileName::GetPathSeparators() + wxFileName::GetVolumeSeparator();
    const size_t last = path.find_last_of(separators);
    return last == wxString::npos ? path : path.Mid(last + 1);
}

wxFileName OutputFileNameFor(const wxString& inputPath, const wxString& outputFolder)
{
    return OutputFileNameFor(inputPath, wxFileName::DirName(outputFolder));
}

wxFileName OutputFileNameFor(const wxString& inputPath, const wxFileName& outputFolder)
{
    const wxString name = orvFileCommon::RemoveExtension(orvFileCommon::GetFileNamePart(inputPath), wxEmptyString);
    wxFileName output = outputFolder;
    output.SetFullName(name + wxS(".csv"));
    return output;
}

wxString EntryBaseName(const wxString& entryName)
{
    const size_t last = entryName.find_last_of("/\\");
    return last == wxString::npos ? entryName : entryName.Mid(last + 1);
}
} // namespace ExportFileName

#include "ExportFileName.h"

#include "orvwxFileCommon.h"

#include <wx/filename.h>

namespace
{
const std::string_view kDigits = "0000-00-00";
// The whole history in one file, as exports from late 2026 hold it.
const std::string_view kWholeHistoryName = "weight.csv";
// The Health app's export, as its zip archive holds it.
const std::string_view kAppleHealthFolder = "apple_health_export";
const std::string_view kAppleHealthName = "export.xml";
const std::string_view kAppleHealthEntry = "apple_health_export/export.xml";

struct DatedName
{
    ExportFile::Kind kind;
    std::string_view prefix;
    std::string_view suffix;
};
const DatedName kDatedNames[] = {
    {ExportFile::Kind::FitbitWeightJson, "weight-", ".json"},
    {ExportFile::Kind::GoogleWeightCsv, "weight_", ".csv"},
    {ExportFile::Kind::GoogleBodyFatCsv, "body_fat_", ".csv"},
};

// `prefix`, a date "YYYY-MM-DD" in digits, then `suffix`, nothing more.
bool IsDatedName(std::string_view name, std::string_view prefix, std::string_view suffix)
{
    if (name.size() != prefix.size() + kDigits.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    for (std::size_t i = 0; i < kDigits.size(); ++i)
    {
        const char c = name[prefix.size() + i];
        if (kDigits[i] == '-' ? c != '-' : (c < '0' || c > '9'))
            return false;
    }
    return true;
}

// The last `length` bytes of an entry's name, when they are the whole of
// its base name.
bool EndsInBaseName(std::string_view entryName, std::size_t length, std::string_view& baseName)
{
    if (entryName.size() < length)
        return false;
    const std::size_t start = entryName.size() - length;
    if (start > 0 && entryName[start - 1] != '/' && entryName[start - 1] != '\\')
        return false;
    baseName = entryName.substr(start);
    return true;
}

// The kind of export file whose name `baseOfLength(length, name)` gives,
// when there is a base name of that length.
template <typename BaseOfLength>
bool ClassifyBaseName(const BaseOfLength& baseOfLength, ExportFile::Kind& kind)
{
    std::string_view name;
    if (baseOfLength(kWholeHistoryName.size(), name) && name == kWholeHistoryName)
    {
        kind = ExportFile::Kind::GoogleWeightCsv;
        return true;
    }
    for (const DatedName& named : kDatedNames)
    {
        if (baseOfLength(named.prefix.size() + kDigits.size() + named.suffix.size(), name) &&
            IsDatedName(name, named.prefix, named.suffix))
        {
            kind = named.kind;
            return true;
        }
    }
    return false;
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
    return ClassifyBaseName(
        [baseName](std::size_t length, std::string_view& name) {
            name = baseName;
            return baseName.size() == length;
        },
        kind);
}

// No export file's name holds a separator, so its base name can only be
// the last bytes of the entry's name, as many as that name has: each is
// tried instead of searching the whole name for its last separator.
bool ClassifyEntryName(std::string_view entryName, ExportFile::Kind& kind)
{
    std::string_view appleEntry;
    if (EndsInBaseName(entryName, kAppleHealthEntry.size(), appleEntry) && appleEntry == kAppleHealthEntry)
    {
        kind = ExportFile::Kind::AppleHealthXml;
        return true;
    }
    return ClassifyBaseName(
        [entryName](std::size_t length, std::string_view& name) { return EndsInBaseName(entryName, length, name); },
        kind);
}

bool Classify(const wxString& baseName, ExportFile::Kind& kind)
{
    return Classify(std::string_view(baseName.utf8_string()), kind);
}

bool IsAppleHealthName(const wxString& baseName)
{
    return baseName == wxString::FromUTF8(kAppleHealthName.data(), kAppleHealthName.size());
}

bool IsAppleHealthPath(const wxString& path)
{
    if (!IsAppleHealthName(FileBaseName(path)))
        return false;
    const wxString folder = wxFileName(path).GetPath();
    return FileBaseName(folder) == wxString::FromUTF8(kAppleHealthFolder.data(), kAppleHealthFolder.size());
}

bool IsWholeHistoryName(const wxString& baseName)
{
    return baseName == wxString::FromUTF8(kWholeHistoryName.data(), kWholeHistoryName.size());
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

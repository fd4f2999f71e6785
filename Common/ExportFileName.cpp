/*
 * Recognises export files by base name alone, without touching the disk. The dated names must
 * match in full and in case, while the plain extension tests ignore case.
 */
#include "ExportFileName.h"

namespace
{
// `prefix`, a date "YYYY-MM-DD" in digits, then `suffix`, nothing more.
bool IsDatedName(const wxString& name, const char* prefix, const char* suffix)
{
    static const wxString kDigitsPattern = "0000-00-00";
    const wxString start(prefix);
    const wxString end(suffix);
    // "weight-2024-01-05.json" has 7 + 10 + 5 = 22 characters; a copy named "weight-2024-01-05
    // (1).json" has 26 and fails. The exact length also keeps the index below within the name.
    if (name.length() != start.length() + kDigitsPattern.length() + end.length() || !name.StartsWith(start) ||
        !name.EndsWith(end))
        return false;
    for (std::size_t i = 0; i < kDigitsPattern.length(); ++i)
    {
        const wxUniChar c = name[start.length() + i];
        // Only the shape is checked, so a month of 13 passes.
        if (kDigitsPattern[i] == '-' ? c != '-' : (c < '0' || c > '9'))
            return false;
    }
    return true;
}

bool HasExtension(const wxString& name, const char* extension)
{
    const wxString end(extension);
    // The name must be longer than the extension: ".zip" alone does not count.
    return name.length() > end.length() && name.Right(end.length()).IsSameAs(end, false);
}
} // namespace

namespace ExportFileName
{
bool IsFitbitWeightJson(const wxString& baseName)
{
    return IsDatedName(baseName, "weight-", ".json");
}

bool IsGoogleWeightCsv(const wxString& baseName)
{
    return IsDatedName(baseName, "weight_", ".csv");
}

bool IsGoogleBodyFatCsv(const wxString& baseName)
{
    return IsDatedName(baseName, "body_fat_", ".csv");
}

bool HasCsvExtension(const wxString& baseName)
{
    return HasExtension(baseName, ".csv");
}

bool HasZipExtension(const wxString& baseName)
{
    return HasExtension(baseName, ".zip");
}

wxString EntryBaseName(const wxString& entryName)
{
    // Accepts both separators on every platform; a name ending in one gives an empty base name.
    const size_t last = entryName.find_last_of("/\\");
    return last == wxString::npos ? entryName : entryName.Mid(last + 1);
}
} // namespace ExportFileName

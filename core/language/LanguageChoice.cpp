#include "LanguageChoice.h"

#include <wx/tokenzr.h>
#include <wx/utils.h>

#ifdef __WINDOWS__
#include <windows.h>

#include <vector>
#endif

namespace
{
// "de_DE.UTF-8@euro" and "de-DE" both become "de_DE".
wxString LocaleName(const wxString& preference)
{
    wxString name = preference.BeforeFirst('.').BeforeFirst('@');
    name.Replace("-", "_");
    return name;
}

// The catalog of `available` named `name`, whatever the case of either.
wxString Find(const wxArrayString& available, const wxString& name)
{
    const int index = available.Index(name, false);
    return index == wxNOT_FOUND ? wxString() : available[index];
}

wxString Variable(const char* name)
{
    wxString value;
    return wxGetEnv(name, &value) ? value : wxString();
}

#ifdef __WINDOWS__
// The display languages the user chose, best first ("de-DE", "en-US").
// Asked of the system directly: the toolkit answers this only once its
// own locale has been set up, which the programs never do (numbers and
// dates stay as in the C locale).
wxArrayString DisplayLanguages()
{
    wxArrayString preferences;
    ULONG count = 0;
    ULONG size = 0;
    if (!::GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) || size == 0)
        return preferences;
    std::vector<wchar_t> names(size);
    if (!::GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &size))
        return preferences;
    // A list of names each ended by a null, the whole ended by another.
    for (const wchar_t* name = names.data(); name < names.data() + names.size() && *name;
         name += wcslen(name) + 1)
        preferences.Add(wxString(name));
    return preferences;
}
#endif
} // namespace

namespace LanguageChoice
{
wxArrayString SystemPreferences()
{
    wxString locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        locale = Variable(name);
        if (!locale.empty())
            break;
    }
    wxArrayString preferences;
#ifdef __WINDOWS__
    // Windows has no locale variables of its own: set, they were set on
    // purpose for this program (as gettext honours them there too);
    // otherwise the display language the user chose.
    if (locale.empty())
        return DisplayLanguages();
#endif
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.StartsWith("C."))
        return preferences;
    wxStringTokenizer languages(Variable("LANGUAGE"), ":");
    while (languages.HasMoreTokens())
        preferences.Add(languages.GetNextToken());
    preferences.Add(locale);
    return preferences;
}

wxString Choose(const wxArrayString& preferences, const wxArrayString& available)
{
    for (const wxString& preference : preferences)
    {
        const wxString name = LocaleName(preference);
        const wxString language = name.BeforeFirst('_');
        if (language.empty())
            continue;
        for (const wxString& candidate : {name, language})
        {
            const wxString found = Find(available, candidate);
            if (!found.empty())
                return found;
        }
        if (language.IsSameAs("en", false))
            return wxString();
    }
    return wxString();
}
} // namespace LanguageChoice

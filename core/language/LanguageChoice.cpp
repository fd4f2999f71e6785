#include "LanguageChoice.h"

#include <wx/tokenzr.h>
#include <wx/uilocale.h>
#include <wx/utils.h>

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

#ifndef __WINDOWS__
wxString Variable(const char* name)
{
    wxString value;
    return wxGetEnv(name, &value) ? value : wxString();
}
#endif
} // namespace

namespace LanguageChoice
{
#ifdef __WINDOWS__
wxArrayString SystemPreferences()
{
    wxArrayString preferences;
    for (const wxString& language : wxUILocale::GetPreferredUILanguages())
        preferences.Add(language);
    return preferences;
}
#else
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
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.StartsWith("C."))
        return preferences;
    wxStringTokenizer languages(Variable("LANGUAGE"), ":");
    while (languages.HasMoreTokens())
        preferences.Add(languages.GetNextToken());
    preferences.Add(locale);
    return preferences;
}
#endif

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

// Which catalog the system's language settings choose.

#include "LanguageChoice.h"

#include <gtest/gtest.h>
#include <wx/utils.h>

#include <map>
#include <string>

namespace
{
wxArrayString List(std::initializer_list<const char*> items)
{
    wxArrayString list;
    for (const char* item : items)
        list.Add(item);
    return list;
}

const wxArrayString kAvailable = List({"de", "es", "fr", "it", "nl", "pt_BR"});

TEST(LanguageChoice, TakesTheFirstPreferenceACatalogServes)
{
    struct Case
    {
        wxArrayString preferences;
        const char* chosen;
    };
    const Case cases[] = {
        {List({"de_DE.UTF-8"}), "de"},
        {List({"fr-CA"}), "fr"},                  // a Windows tag, the language's catalog
        {List({"nl_BE@euro"}), "nl"},
        {List({"pt_BR.UTF-8"}), "pt_BR"},         // the region's own catalog first
        {List({"pt_PT"}), ""},                    // not Brazil's for Portugal
        {List({"sv_SE", "it_IT"}), "it"},         // a language without catalog is passed over
        {List({"en_GB", "de_DE"}), ""},           // English first: the texts as written
        {List({"DE"}), "de"},
        {List({}), ""},
        {List({"", "C"}), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.chosen, LanguageChoice::Choose(c.preferences, kAvailable))
            << (c.preferences.empty() ? wxString("(none)") : c.preferences[0]);
}

// The variables as gettext reads them; each case sets all four. Windows
// honours them too, so that a person or a script can choose a language
// for these programs alone.
TEST(LanguageChoice, FollowsTheLocaleVariablesAsGettextDoes)
{
    struct Case
    {
        const char* language;
        const char* all;
        const char* messages;
        const char* lang;
        const char* chosen;
    };
    const Case cases[] = {
        {"", "", "", "de_DE.UTF-8", "de"},
        {"", "", "nl_NL.UTF-8", "de_DE.UTF-8", "nl"},    // LC_MESSAGES before LANG
        {"", "es_ES.UTF-8", "nl_NL.UTF-8", "de_DE", "es"}, // LC_ALL before both
        {"fr:de", "", "", "de_DE.UTF-8", "fr"},          // LANGUAGE's list first
        {"sv:it", "", "", "de_DE.UTF-8", "it"},
        {"de", "C", "", "", ""},                         // the C locale ignores LANGUAGE
        {"de", "", "", "POSIX", ""},
        {"de", "C.UTF-8", "", "", ""},
#ifndef __WINDOWS__
        {"de", "", "", "", ""}, // no locale at all is C (on Windows: the display language)
#endif
        {"", "", "", "en_US.UTF-8", ""},
    };
    std::map<std::string, wxString> saved;
    const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    for (const char* name : names)
    {
        wxString value;
        saved[name] = wxGetEnv(name, &value) ? value : wxString();
    }
    for (const Case& c : cases)
    {
        const char* values[] = {c.language, c.all, c.messages, c.lang};
        for (int index = 0; index < 4; ++index)
        {
            if (*values[index])
                wxSetEnv(names[index], values[index]);
            else
                wxUnsetEnv(names[index]);
        }
        EXPECT_EQ(c.chosen, LanguageChoice::Choose(LanguageChoice::SystemPreferences(), kAvailable))
            << "LANGUAGE=" << c.language << " LC_ALL=" << c.all << " LC_MESSAGES=" << c.messages << " LANG=" << c.lang;
    }
    for (const char* name : names)
    {
        if (saved[name].empty())
            wxUnsetEnv(name);
        else
            wxSetEnv(name, saved[name]);
    }
}
} // namespace

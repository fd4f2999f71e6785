#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

// Which of the languages the program has catalogs for the person reads.
namespace LanguageChoice
{
// The languages the system says the person prefers, best first, as locale
// names or tags ("de_DE.UTF-8", "fr", "nl-BE"). gettext's rules: the
// locale is the first of LC_ALL, LC_MESSAGES and LANG that is set; a C or
// POSIX locale (or none) means the texts as written, whatever LANGUAGE
// says; otherwise the list in LANGUAGE comes first, then the locale itself.
// On Windows, where none of them is set the user's display languages.
wxArrayString SystemPreferences();

// The first of `preferences` that one of `available` ("de", "fr_CA")
// serves, by its full name or its language alone: that catalog's name, or
// empty for the texts as written. An English preference met before any
// served one also gives the texts as written.
wxString Choose(const wxArrayString& preferences, const wxArrayString& available);
} // namespace LanguageChoice

#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

// Shows the program's texts, and the toolkit's own (stock buttons, standard
// dialogs, command-line messages), in the person's language. The catalogs
// are <folder>/<language>/LC_MESSAGES/quillory.mo beside the toolkit's
// wxstd-3.2.mo; what the program writes into files never goes through them.
namespace ProgramTranslations
{
extern const char kDomain[];

// Where the catalogs are looked for, besides the toolkit's own places: the
// "locale" folder beside the program (the build tree, the Windows zip and
// installation) and, on Unix, the share/locale folder of the prefix the
// program is installed under.
void AddProgramFolders();
// Another folder to look in first; for the tests.
void AddFolder(const wxString& folder);

// The languages the program has catalogs for ("de", "fr", ...).
wxArrayString Available();

// Puts `language`'s catalogs in force, or none at all (the texts as
// written) when it is empty.
void Use(const wxString& language);

// Uses the language the system asks for, if the program has it; returns it
// (empty for the texts as written).
wxString UseSystemLanguage();

// Counts that the window shows through wxNumberFormatter are written as the
// system's locale writes them ("3,000,000", "3.000.000"); the C library's
// locale is left as it was, so that everything else, and every file,
// writes numbers as before.
void UseSystemNumberFormat();
} // namespace ProgramTranslations

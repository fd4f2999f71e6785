#include "ProgramTranslations.h"

#include "LanguageChoice.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>
#include <wx/uilocale.h>

#include <clocale>
#include <string>

namespace ProgramTranslations
{
const char kDomain[] = "quillory";

void AddFolder(const wxString& folder)
{
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(folder);
}

void AddProgramFolders()
{
    const wxFileName program(wxStandardPaths::Get().GetExecutablePath());
    AddFolder(wxFileName(program.GetPath(), "locale").GetFullPath());
#ifndef __WINDOWS__
    wxFileName installed = wxFileName::DirName(program.GetPath());
    installed.RemoveLastDir();
    installed.AppendDir("share");
    installed.AppendDir("locale");
    AddFolder(installed.GetPath());
#endif
}

wxArrayString Available()
{
    return wxFileTranslationsLoader().GetAvailableTranslations(kDomain);
}

void Use(const wxString& language)
{
    if (language.empty())
    {
        wxTranslations::Set(nullptr);
        return;
    }
    wxTranslations* translations = new wxTranslations();
    translations->SetLanguage(language);
    // The toolkit's catalog first, so that the program's own, added after
    // it, is searched before it.
    translations->AddStdCatalog();
    translations->AddCatalog(kDomain);
    wxTranslations::Set(translations);
}

wxString UseSystemLanguage()
{
    // Finding the catalogs there are looks through the system's locale
    // folders: not done when only the texts as written are asked for.
    const wxArrayString preferences = LanguageChoice::SystemPreferences();
    const wxString language = preferences.empty() ? wxString() : LanguageChoice::Choose(preferences, Available());
    Use(language);
    return language;
}

// wxUILocale::UseDefault puts the system's locale in force for the C
// library too (on Unix): that is put back, so that only the toolkit's
// number formatting follows the system.
void UseSystemNumberFormat()
{
    const char* current = std::setlocale(LC_ALL, nullptr);
    const std::string saved = current ? current : "C";
    wxUILocale::UseDefault();
    std::setlocale(LC_ALL, saved.c_str());
}
} // namespace ProgramTranslations

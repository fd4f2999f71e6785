#include "ExternalOpener.h"

#include <wx/log.h>
#include <wx/translation.h>
#include <wx/utils.h>

// The application the system opens a folder with is its file manager.
void ExternalOpener::OpenFolder(const wxString& folder)
{
    if (!wxLaunchDefaultApplication(folder))
        wxLogError(_("The folder could not be opened in the file manager:\n%s"), folder);
}

void ExternalOpener::OpenPage(const wxString& address)
{
    if (!wxLaunchDefaultBrowser(address))
        wxLogError(_("The browser could not be started. Open this page in it yourself:\n%s"), address);
}

// The file and folder choosers of orvFileCommon: the toolkit's dialogs with
// a sensible start folder and a predictable order of the chosen files.

#include "orvwxFileCommon.h"

#include "FolderDialog.h"
#include "MultiFileDialog.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>

#include <algorithm>

#ifdef __WXMSW__
#include <windows.h>
#include <commdlg.h>
#include <cderr.h>
#endif

namespace
{
// Only the Windows common dialog can fail for lack of room for the chosen
// names; the user is told to choose fewer files and try again.
void ReportFileChooserFailure()
{
#ifdef __WXMSW__
    if (CommDlgExtendedError() == FNERR_BUFFERTOOSMALL)
        wxLogError(_("Too many files selected, try again selecting fewer files."));
#endif
}
}

int orvFileCommon::ChooseMultipleInFiles(wxWindow* parent, wxString wildcard, wxString& folder,
                                         wxArrayString& paths, wxString title, wxString acceptLabel)
{
    if (title.IsEmpty())
        title = _("Select Input Files...");
    const wxString startFolder = GetStartFolder(folder);

    MultiFileDialog dialog(parent, title, startFolder, wxEmptyString, wildcard,
                           wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE);
    dialog.SetFilterIndex(0);
    // The toolkit's file chooser has no setting for the label of its accept
    // button, so the platform's own label ("Open") stays.
    wxUnusedVar(acceptLabel);

    int result = dialog.ShowModal();
    if (result == wxID_OK)
    {
        dialog.GetPaths(paths);
        if (paths.IsEmpty())
            return wxID_CANCEL;
        folder = GetFolderPart(paths[0]);
        // The order the batch run takes them in.
        std::stable_sort(paths.begin(), paths.end(), NameOrder);
    }
    else
    {
        paths.Clear();
        ReportFileChooserFailure();
    }
    return result;
}

int orvFileCommon::ChooseFolder(wxWindow* parent, wxString& folder, wxString title)
{
    const wxString startFolder =
        wxFileName::DirExists(folder) ? folder : wxStandardPaths::Get().GetAppDocumentsDir();

    FolderDialog dialog(parent, title, startFolder, wxDD_DEFAULT_STYLE);
    const int result = dialog.ShowModal();
    if (result == wxID_OK)
        folder = dialog.GetPath();
    return result;
}

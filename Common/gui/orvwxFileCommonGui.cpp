// The dialog functions of orvFileCommon.

#include "orvwxFileCommon.h"

#include <wx/msgdlg.h>
#include <wx/translation.h>

namespace
{
wxString OverwriteMessage(const wxString& path)
{
    wxString message = path.empty() ? _("File already exists!") : wxString::Format(_("File already exists:\n\n%s"), path);
    message << "\n\n" << _("Do you want to Overwrite the file?") << "\n\n"
            << _("Select RENAME to save new files as numbered versions.") << "\n";
    return message;
}

// One file: OVERWRITE / Don't Save / RENAME.
int AskForOneFile(wxMessageDialog& dialog)
{
    dialog.SetYesNoLabels(_("OVERWRITE"), _("Don't Save"));
    dialog.SetHelpLabel(_("RENAME"));
    switch (const int answer = dialog.ShowModal())
    {
    case wxID_HELP:
        return wxID_DUPLICATE;
    case wxID_CANCEL:
        return wxID_NO;
    default:
        return answer;
    }
}

// Several files: OVERWRITE / OVERWRITE ALL / Don't Save / RENAME ALL. The
// dialog's own No and Cancel buttons carry other meanings here.
int AskForSeveralFiles(wxMessageDialog& dialog, bool& applyToAll)
{
    dialog.SetYesNoCancelLabels(_("OVERWRITE"), _("OVERWRITE &ALL"), _("Don't Save"));
    dialog.SetHelpLabel(_("RENAME ALL"));
    switch (const int answer = dialog.ShowModal())
    {
    case wxID_NO:
        applyToAll = true;
        return wxID_YES;
    case wxID_CANCEL:
        return wxID_NO;
    case wxID_HELP:
        applyToAll = true;
        return wxID_DUPLICATE;
    default:
        return answer;
    }
}
} // namespace

namespace orvFileCommon
{
int OverwritePrompt(wxWindow* parent, wxString path, bool* applyToAll)
{
    if (applyToAll)
        *applyToAll = false;
    long style = wxYES_NO | wxHELP | wxICON_WARNING;
    if (applyToAll)
        style |= wxCANCEL;
    // No wxCENTRE and no default-button flag: Yes (OVERWRITE) is the default.
    wxMessageDialog dialog(parent, OverwriteMessage(path), _("Warning"), style);
    return applyToAll ? AskForSeveralFiles(dialog, *applyToAll) : AskForOneFile(dialog);
}
} // namespace orvFileCommon

#include "MyLogGui.h"

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/msgdlg.h>

void MyLogGui::DoShowSingleLogMessage(const wxString& message, const wxString& title, int style)
{
    if (!(style & wxICON_ERROR))
    {
        // An information box is captioned with the program's name alone;
        // the toolkit would add the word "Information".
        const wxString caption = (style & wxICON_WARNING) ? title : wxTheApp->GetAppDisplayName();
        wxMessageDialog dialog(nullptr, message, caption, style | wxOK);
        dialog.ShowModal();
        return;
    }

    // The OK button carries "Copy", the Cancel button "OK" and is the
    // default, so Enter and Escape both just close the box.
    wxMessageDialog dialog(nullptr, message, title, style | wxOK | wxCANCEL | wxCANCEL_DEFAULT);
    dialog.SetOKCancelLabels(wxID_COPY, wxID_OK);
    if (dialog.ShowModal() != wxID_OK)
        return;

    if (wxTheClipboard->Open())
    {
        wxTheClipboard->SetData(new wxTextDataObject(message));
        wxTheClipboard->Close();
    }
}

/*
 * Lays out a message box in its constructor: an information icon beside the run's summary, over a
 * row of buttons. The two extra buttons pass the stored folder or the import page to the
 * ExternalOpener and do not end the dialog, while OK is left to wxDialog's own handling of
 * wxID_OK. The opener is held by reference, so it must outlive the dialog.
 */
#include "RunEndDialog.h"

#include "BatchRun.h"
#include "ExternalOpener.h"

#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/translation.h>

const int RunEndDialog::ID_ShowFiles = wxNewId();
const int RunEndDialog::ID_OpenGarminConnect = wxNewId();

RunEndDialog::RunEndDialog(wxWindow* parent, const wxString& summary, const wxString& outputFolder,
                           ExternalOpener& opener)
    : wxDialog(parent, wxID_ANY, wxTheApp->GetAppDisplayName()), m_summary(summary), m_outputFolder(outputFolder), m_opener(opener)
{
    wxBoxSizer* messageRow = new wxBoxSizer(wxHORIZONTAL);
    messageRow->Add(new wxStaticBitmap(this, wxID_ANY, wxArtProvider::GetBitmapBundle(wxART_INFORMATION, wxART_MESSAGE_BOX)),
                    0, wxRIGHT, FromDIP(10));
    // Only the copy on display loses its trailing white space; Message() still returns the summary
    // untouched.
    wxString text = summary;
    text.Trim();
    wxStaticText* message = new wxStaticText(this, wxID_ANY, text);
    // Wrapped before SetSizerAndFit() below, which sizes the dialog to its contents: a long line
    // would otherwise widen it.
    message->Wrap(FromDIP(520));
    messageRow->Add(message, 1, wxEXPAND);

    wxBoxSizer* buttons = new wxBoxSizer(wxHORIZONTAL);
    wxButton* showFiles = new wxButton(this, ID_ShowFiles, _("Show Files"));
    wxButton* openPage = new wxButton(this, ID_OpenGarminConnect, _("Open Garmin Connect"));
    wxButton* ok = new wxButton(this, wxID_OK);
    buttons->Add(showFiles, 0, wxRIGHT, FromDIP(5));
    buttons->Add(openPage, 0, wxRIGHT, FromDIP(5));
    buttons->AddStretchSpacer();
    buttons->Add(ok);
    ok->SetDefault();
    ok->SetFocus();
    showFiles->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_opener.OpenFolder(m_outputFolder); });
    openPage->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_opener.OpenPage(BatchRun::kImportPage); });

    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(messageRow, 1, wxALL | wxEXPAND, FromDIP(15));
    sizer->Add(buttons, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, FromDIP(15));
    SetSizerAndFit(sizer);
    CentreOnParent();
}

#pragma once

#include <wx/dialog.h>
#include <wx/string.h>

class TransparentStaticText;
class wxButton;
class wxImagePanel;
class wxTimer;
class wxTimerEvent;

// The about box: the program's name, version, build, maker, copyright and
// licence in colour over a painted background. Shown in splash mode
// (m_splash set before ShowModal) it hides its OK button, centres itself
// on the screen and closes itself with wxID_OK after one second.
class AboutDialog : public wxDialog
{
public:
    AboutDialog(wxWindow* parent,
                wxString appName,
                wxString versionText,
                wxString copyrightText,
                wxString licenceText,
                wxString buildSuffix,
                wxString extraText);
    ~AboutDialog() override;

    bool m_splash;

    static const wxWindowID ID_TIMER;

private:
    friend struct AboutDialogProbe; // the tests' view of the splash timer

    void CreateControls();
    TransparentStaticText* AddLabel(const wxString& text, long style, const wxColour& colour, const wxFont& font);

    void OnInitDialog(wxInitDialogEvent& event);
    void OnTimer(wxTimerEvent& event);

    TransparentStaticText* m_versionLabel;
    TransparentStaticText* m_copyrightLabel;
    TransparentStaticText* m_licenceLabel;
    TransparentStaticText* m_buildLabel;
    wxImagePanel* m_panel;
    wxTimer* m_timer;
    wxButton* m_okButton;
    wxString m_buildText;
    wxString m_versionText;
    wxString m_copyrightText;
    wxString m_licenceText;
    wxString m_extraText;

    wxDECLARE_EVENT_TABLE();
};

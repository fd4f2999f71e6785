#include "AboutDialog.h"

#include "ProgramResources.h"
#include "TransparentStaticText.h"
#include "wxImagePanel.h"

#include <wx/button.h>
#include <wx/fontenum.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/timer.h>
#include <wx/translation.h>

// Defined before the event table, which reads it during the same static
// initialisation.
const wxWindowID AboutDialog::ID_TIMER = wxNewId();

wxBEGIN_EVENT_TABLE(AboutDialog, wxDialog)
    EVT_INIT_DIALOG(AboutDialog::OnInitDialog)
    EVT_TIMER(AboutDialog::ID_TIMER, AboutDialog::OnTimer)
wxEND_EVENT_TABLE()

namespace
{
// How long the splash stays on the screen.
const int kSplashMilliseconds = 1000;

const char kMakerHost[] = "orvane.example";

// The build line names the system, the character width and the processor
// this copy was built for, as in "Windows-unicode-x64".
#if defined(__WINDOWS__)
const char kBuildSystem[] = "Windows";
#elif defined(__linux__)
const char kBuildSystem[] = "Linux";
#elif defined(__APPLE__)
const char kBuildSystem[] = "macOS";
#else
const char kBuildSystem[] = "Unix";
#endif

#if wxUSE_UNICODE
const char kBuildCharacters[] = "-unicode";
#else
const char kBuildCharacters[] = "-ansi";
#endif

#if defined(__x86_64__) || defined(_M_X64)
const char kBuildProcessor[] = "-x64";
#elif defined(__aarch64__) || defined(_M_ARM64)
const char kBuildProcessor[] = "-arm64";
#elif defined(__i386__) || defined(_M_IX86)
const char kBuildProcessor[] = "-x86";
#else
const char kBuildProcessor[] = "";
#endif

const wxColour kVersionColour(255, 255, 0);
const wxColour kBuildColour(200, 200, 0);
const wxColour kMakerColour(0, 128, 255);
const wxColour kLicenceColour(0, 187, 85);

// All texts are set in "MS Sans Serif". Where that Windows face is not
// installed, the toolkit's default face of the sans-serif family stands in
// at the same size and weight.
wxFont AboutFont(int points, wxFontWeight weight)
{
    static const wxString face =
        wxFontEnumerator::IsValidFacename("MS Sans Serif") ? wxString("MS Sans Serif") : wxString();
    return wxFont(points, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, weight, false, face, wxFONTENCODING_DEFAULT);
}
}

AboutDialog::AboutDialog(wxWindow* parent,
                         wxString appName,
                         wxString versionText,
                         wxString copyrightText,
                         wxString licenceText,
                         wxString buildSuffix,
                         wxString extraText)
    : m_splash(false),
      m_versionLabel(nullptr),
      m_copyrightLabel(nullptr),
      m_licenceLabel(nullptr),
      m_buildLabel(nullptr),
      m_panel(nullptr),
      m_timer(nullptr),
      m_okButton(nullptr)
{
    wxDialog::Create(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
                     "dialog");

    m_buildText = "  " + _("Build:") + " " + kBuildSystem + kBuildCharacters + kBuildProcessor + buildSuffix;
    m_versionText = versionText;
    m_copyrightText = copyrightText;
    m_licenceText = licenceText;
    m_extraText = extraText;

    CreateControls();
    SetIcon(ProgramResources::LoadIcon("programicon"));
    SetTitle(wxString::Format(_("About %s..."), appName));

    // Started only in splash mode, when the dialog is shown.
    m_timer = new wxTimer(this, ID_TIMER);
    m_splash = false;
}

AboutDialog::~AboutDialog()
{
    // A splash closed before its time still has a pending timer, which
    // must not fire into a dialog that no longer exists.
    delete m_timer;
    m_timer = nullptr;

    delete m_licenceLabel;
    m_licenceLabel = nullptr;
    delete m_versionLabel;
    m_versionLabel = nullptr;
    delete m_copyrightLabel;
    m_copyrightLabel = nullptr;
    delete m_buildLabel;
    m_buildLabel = nullptr;
}

// Every control lives on the picture panel. The layout has no fixed sizes:
// the dialog is exactly as large as its sizers need.
void AboutDialog::CreateControls()
{
    wxBoxSizer* topSizer = new wxBoxSizer(wxHORIZONTAL);
    m_panel = new wxImagePanel(this);
    wxBoxSizer* panelColumn = new wxBoxSizer(wxVERTICAL);
    wxFlexGridSizer* grid = new wxFlexGridSizer(0, 2, 0, 0);
    grid->SetFlexibleDirection(wxBOTH);

    // Row 1: the program's icon beside its version and build.
    wxStaticBitmap* iconPicture = new wxStaticBitmap(m_panel, wxID_ANY, ProgramResources::LoadBitmap("programiconbmp"),
                                                     wxDefaultPosition, wxDefaultSize, 0);
    iconPicture->SetMinSize(wxSize(32, 32));
    grid->Add(iconPicture, 0, wxALIGN_CENTER | wxALL, 15);

    wxBoxSizer* textColumn = new wxBoxSizer(wxVERTICAL);
    m_versionLabel = AddLabel(m_versionText, wxTRANSPARENT_WINDOW, kVersionColour, AboutFont(10, wxFONTWEIGHT_BOLD));
    textColumn->Add(m_versionLabel, 0, wxTOP, 5);
    m_buildLabel = AddLabel(m_buildText, wxTRANSPARENT_WINDOW, kBuildColour, AboutFont(6, wxFONTWEIGHT_NORMAL));
    textColumn->Add(m_buildLabel, 0, wxTOP, 4);
    grid->Add(textColumn, 0, wxALL, 10);

    // Row 2: the maker's picture beside the maker's name, host and copyright.
    wxStaticBitmap* makerPicture = new wxStaticBitmap(m_panel, wxID_ANY, ProgramResources::LoadBitmap("tessarin"),
                                                      wxDefaultPosition, wxDefaultSize, 0);
    makerPicture->SetMinSize(wxSize(60, 62));
    grid->Add(makerPicture, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 20);

    const wxFont makerFont = AboutFont(8, wxFONTWEIGHT_NORMAL);
    wxBoxSizer* makerColumn = new wxBoxSizer(wxVERTICAL);
    makerColumn->Add(AddLabel(_("by ORVANE SOFTWARE"), wxTRANSPARENT_WINDOW, kMakerColour, makerFont), 0, wxBOTTOM, 5);
    makerColumn->Add(AddLabel(kMakerHost, wxTRANSPARENT_WINDOW, kMakerColour, makerFont), 0, wxBOTTOM, 5);
    m_copyrightLabel = AddLabel(m_copyrightText, wxTRANSPARENT_WINDOW, kMakerColour, makerFont);
    makerColumn->Add(m_copyrightLabel, 0, wxBOTTOM, 0);
    grid->Add(makerColumn, 1, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM, 15);

    panelColumn->Add(grid, 0, wxALIGN_CENTER | wxTOP | wxRIGHT, 10);

    // An empty extra text takes no room at all.
    if (!m_extraText.IsEmpty())
    {
        TransparentStaticText* extraLabel =
            AddLabel(m_extraText, wxTRANSPARENT_WINDOW | wxALIGN_CENTRE, kMakerColour, makerFont);
        panelColumn->Add(extraLabel, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    }

    m_licenceLabel = AddLabel(m_licenceText, wxTRANSPARENT_WINDOW | wxALIGN_CENTRE, kLicenceColour, makerFont);
    panelColumn->Add(m_licenceLabel, 1, wxEXPAND | wxALL, 10);

    // No handler of our own: the dialog's standard OK handling ends it.
    wxStdDialogButtonSizer* buttonSizer = new wxStdDialogButtonSizer();
    m_okButton = new wxButton(m_panel, wxID_OK, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, "button");
    buttonSizer->AddButton(m_okButton);
    buttonSizer->Realize();
    panelColumn->Add(buttonSizer, 1, wxALIGN_CENTER | wxALL, 10);

    // The narrow background strip is stretched over the whole panel.
    m_panel->SetBitmap(ProgramResources::LoadBitmap("aboutback"));
    m_panel->SetStretch(true);

    m_panel->SetSizer(panelColumn);
    m_panel->Layout();
    panelColumn->Fit(m_panel);

    topSizer->Add(m_panel, 1, wxEXPAND | wxALL, 0);
    SetSizer(topSizer);
    Layout();
    topSizer->Fit(this);
    Centre(wxBOTH);
}

TransparentStaticText* AboutDialog::AddLabel(const wxString& text,
                                             long style,
                                             const wxColour& colour,
                                             const wxFont& font)
{
    TransparentStaticText* label =
        new TransparentStaticText(m_panel, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, style, "staticText");
    label->SetForegroundColour(colour);
    label->SetFont(font);
    return label;
}

// Runs while the dialog is being shown. A splash needs no OK button: it
// stands in the middle of the screen and goes away by itself.
void AboutDialog::OnInitDialog(wxInitDialogEvent& event)
{
    if (m_splash)
    {
        m_okButton->Hide();
        Centre(wxCENTRE_ON_SCREEN);
        m_timer->StartOnce(kSplashMilliseconds);
    }
    event.Skip();
}

// The timer is one-shot and has done its job; it goes at once rather than
// with the dialog.
void AboutDialog::OnTimer(wxTimerEvent& event)
{
    m_timer->Stop();
    delete m_timer;
    m_timer = nullptr;

    EndDialog(wxID_OK);
    event.Skip();
}

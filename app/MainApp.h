#pragma once

#include <wx/app.h>
#include <wx/arrstr.h>
#include <wx/cursor.h>
#include <wx/string.h>

#include <functional>
#include <memory>

class MainFrame;
class RememberedChoices;

// The application object: holds the program's identity texts, reads the
// command line, creates the main window and prepares the busy cursor that a
// conversion run shows.
class MainApp : public wxApp
{
public:
    MainApp();
    ~MainApp() override;

    bool OnInit() override;
    int OnRun() override;
    int OnExit() override;

    // The command line: files and folders to convert, --help and --version.
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;
    bool OnCmdLineHelp(wxCmdLineParser& parser) override;

    // Makes the files and folders named on the command line the window's
    // input selection, as if chosen with its "Browse..." button.
    void SelectStartInputs(MainFrame& frame) const;

    wxString m_programName;
    wxString m_companyName;
    wxString m_programTitle;
    wxString m_copyrightLine;
    wxString m_licenceLine;
    wxString m_buildNote;
    wxString m_extraNote;
    wxString m_documentsFolder;
    wxCursor m_busyCursor;
    // The files and folders named on the command line, as absolute paths.
    wxArrayString m_startInputs;
    // --help or --version was answered: the program ends without a window.
    bool m_commandLineAnswered = false;
    // What the window remembers from one run to the next, and where it is
    // kept: the person's own store unless a test gives another.
    std::unique_ptr<RememberedChoices> m_remembered;
    std::function<std::unique_ptr<RememberedChoices>()> m_openRemembered;

protected:
    wxAppTraits* CreateTraits() override;

private:
    void LoadBusyCursor();
    // The identity texts that are translated, in the language in force.
    void ShowTextsInLanguage();
};

wxDECLARE_APP(MainApp);

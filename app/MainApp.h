#pragma once

#include <wx/app.h>
#include <wx/cursor.h>
#include <wx/string.h>

class MainFrame;

// The application object: holds the program's identity texts, creates the
// main window and prepares the busy cursor that a conversion run shows.
class MainApp : public wxApp
{
public:
    MainApp();
    ~MainApp() override;

    bool OnInit() override;
    int OnExit() override;

    wxString m_programName;
    wxString m_companyName;
    wxString m_programTitle;
    wxString m_copyrightLine;
    wxString m_licenceLine;
    wxString m_buildNote;
    wxString m_extraNote;
    wxString m_documentsFolder;
    wxCursor m_busyCursor;

protected:
    wxAppTraits* CreateTraits() override;

private:
    void LoadBusyCursor();
};

wxDECLARE_APP(MainApp);

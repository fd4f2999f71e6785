#include "MainApp.h"

#include "AboutDialog.h"
#include "MainFrame.h"
#include "MyAppTraits.h"

#include <wx/convauto.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

MainApp::MainApp()
    : m_programName("Quillory"),
      m_companyName("Orvane Software"),
      m_programTitle("Quillory version 1.4"),
      m_copyrightLine("Copyright (c) 2026 Orvane Software"),
      m_licenceLine("Free software: use, copy and share it as you like.")
{
}

MainApp::~MainApp() = default;

// The base class's OnInit is not called on purpose: that is where the
// toolkit would parse the command line, and Quillory takes no arguments.
bool MainApp::OnInit()
{
    wxConvAuto::SetFallbackEncoding(wxFONTENCODING_SYSTEM);

    SetVendorName(m_companyName);
    SetVendorDisplayName(m_companyName);
    SetAppName(m_programName);
    SetAppDisplayName(m_programName);

    // Depends on the app name set above.
    m_documentsFolder = wxStandardPaths::Get().GetAppDocumentsDir();

    MainFrame* frame = new MainFrame();
    SetTopWindow(frame);
    frame->m_inputFolder = m_documentsFolder;

    LoadBusyCursor();
    wxLog::FlushActive();

    // The about box doubles as the start-up splash: it closes itself after
    // a second, and only then does the main window appear.
    AboutDialog splash(frame, m_programName, m_programTitle, m_copyrightLine, m_licenceLine, m_buildNote,
                       m_extraNote);
    splash.m_splash = true;
    splash.ShowModal();

    frame->Show();
    return true;
}

int MainApp::OnExit()
{
    return wxApp::OnExit();
}

wxAppTraits* MainApp::CreateTraits()
{
    return new MyAppTraits();
}

// Windows' animated busy cursor where it exists, the stock wait cursor
// everywhere else; a missing file is not worth a message.
void MainApp::LoadBusyCursor()
{
    wxCursor cursor;
#ifdef __WXMSW__
    cursor = wxCursor("c:\\windows\\cursors\\aero_busy.ani", wxBITMAP_TYPE_ANI, 0, 0);
#endif
    m_busyCursor = cursor.IsOk() ? cursor : *wxHOURGLASS_CURSOR;
}

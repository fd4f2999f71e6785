#include "MainApp.h"

#include "AboutDialog.h"
#include "MainFrame.h"
#include "MyAppTraits.h"
#include "RememberedChoices.h"
#include "orvwxFileCommon.h"
#include "ProgramTranslations.h"
#include "QuilloryVersion.h"

#include <wx/cmdline.h>
#include <wx/convauto.h>
#include <wx/log.h>
#include <wx/msgout.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>

#include <clocale>

MainApp::MainApp()
    : m_programName("Quillory"),
      m_companyName("Orvane Software"),
      m_copyrightLine("Copyright (c) 2026 Orvane Software")
{
    ShowTextsInLanguage();
    m_openRemembered = [] { return RememberedChoices::ForUser(); };
}

MainApp::~MainApp() = default;

bool MainApp::OnInit()
{
    wxConvAuto::SetFallbackEncoding(wxFONTENCODING_SYSTEM);

    SetVendorName(m_companyName);
    SetVendorDisplayName(m_companyName);
    SetAppName(m_programName);
    SetAppDisplayName(m_programName);

    // The person's language, before the first text is made: the command
    // line's help and messages are shown in it too.
    ProgramTranslations::AddProgramFolders();
    if (!ProgramTranslations::UseSystemLanguage().empty())
    {
#ifndef __WXMSW__
        // The toolkit's native dialogs (the file chooser) translate their
        // own texts through the C library, which needs the locale's
        // messages category; numbers and dates keep the C locale.
        std::setlocale(LC_MESSAGES, "");
#endif
        ShowTextsInLanguage();
    }
    ProgramTranslations::UseSystemNumberFormat();

    // The toolkit reads the command line here; a mistake in it ends the
    // program after the usage has been shown.
    if (!wxApp::OnInit())
        return false;
    if (m_commandLineAnswered)
        return true;

    // Depends on the app name set above.
    m_documentsFolder = wxStandardPaths::Get().GetAppDocumentsDir();

    MainFrame* frame = new MainFrame();
    SetTopWindow(frame);
    // The input chooser first opens in the documents folder, until a
    // remembered one replaces it.
    WindowChoices start = frame->Choices();
    start.inputFolder = m_documentsFolder;
    frame->ApplyChoices(start);
    m_remembered = m_openRemembered();
    frame->Remember(m_remembered.get());
    SelectStartInputs(*frame);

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

void MainApp::ShowTextsInLanguage()
{
    m_programTitle = wxString::Format(_("Quillory version %s"), QUILLORY_VERSION);
    m_licenceLine = _("Free software: use, copy and share it as you like.");
}

int MainApp::OnRun()
{
    return m_commandLineAnswered ? 0 : wxApp::OnRun();
}

void MainApp::OnInitCmdLine(wxCmdLineParser& parser)
{
    static const wxCmdLineEntryDesc entries[] = {
        {wxCMD_LINE_SWITCH, "h", "help", wxTRANSLATE("show this help and exit"), wxCMD_LINE_VAL_NONE,
         wxCMD_LINE_OPTION_HELP},
        {wxCMD_LINE_SWITCH, nullptr, "version", wxTRANSLATE("show the program's version and exit"),
         wxCMD_LINE_VAL_NONE, 0},
        {wxCMD_LINE_PARAM, nullptr, nullptr, wxTRANSLATE("FILE or FOLDER"), wxCMD_LINE_VAL_STRING,
         wxCMD_LINE_PARAM_MULTIPLE | wxCMD_LINE_PARAM_OPTIONAL},
        {wxCMD_LINE_NONE, nullptr, nullptr, nullptr, wxCMD_LINE_VAL_NONE, 0}};
    parser.SetDesc(entries);
    // Options start with "-" on every system, as in quillory-cli.
    parser.SetSwitchChars("-");
    parser.SetLogo(_("Opens the Quillory window with the given weight files, folders and zip archives as its input."));
}

// Shown on the terminal, or in a message box on Windows, where a program
// with windows has no console.
bool MainApp::OnCmdLineHelp(wxCmdLineParser& parser)
{
    parser.Usage();
    m_commandLineAnswered = true;
    return true;
}

bool MainApp::OnCmdLineParsed(wxCmdLineParser& parser)
{
    if (parser.Found("version"))
    {
        wxMessageOutput::Get()->Printf("%s\n", m_programTitle);
        m_commandLineAnswered = true;
        return true;
    }
    // Relative names are completed with the folder the program was started
    // in, so that the window lists the files the user named by their full
    // paths. Nothing else changes: a "~" or "$" left in a name after the
    // shell is part of the name, and ".." is resolved by the system, which
    // follows links as the user's shell did.
    m_startInputs.Clear();
    for (size_t index = 0; index < parser.GetParamCount(); ++index)
        m_startInputs.Add(orvFileCommon::AbsolutePath(parser.GetParam(index)));
    return true;
}

// As after "Browse...": the paths listed in name order, and the folder of
// the first one (as given) the output folder.
void MainApp::SelectStartInputs(MainFrame& frame) const
{
    if (!m_startInputs.IsEmpty())
        frame.ChooseInputs(m_startInputs);
}

int MainApp::OnExit()
{
    m_remembered.reset();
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

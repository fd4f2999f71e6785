// Test runner for tests that need windows: starts the toolkit with the
// program's own application object (without running its OnInit, so no
// splash and no main window), turns toolkit assertions and unexpected modal
// dialogs into test failures, then runs the tests.

#include "GuiTestSupport.h"

#include "MainApp.h"
#include "RememberedChoices.h"

#include <gtest/gtest.h>
#include <wx/config.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/stopwatch.h>

wxIMPLEMENT_APP_NO_MAIN(MainApp);

namespace
{
bool realModalDialogsAllowed = false;

// The last hook asked: a dialog that no wxTEST_DIALOG answered fails the
// test and is dismissed at once instead of waiting for a person. The
// message at the end of a run that wrote files is answered with OK, its
// text logged as a run's other messages are, so that every test of a run
// reads the summary it shows; the tests of the message answer it
// themselves.
class UnexpectedDialogHook : public wxModalDialogHook
{
protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* end = dynamic_cast<RunEndDialog*>(dialog))
            return LogAndClose(end);
        if (realModalDialogsAllowed)
            return wxID_NONE;
        const auto* message = dynamic_cast<wxMessageDialogBase*>(dialog);
        ADD_FAILURE() << "Unexpected modal dialog \"" << dialog->GetTitle() << "\" ("
                      << dialog->GetClassInfo()->GetClassName() << ")"
                      << (message ? ": " + message->GetMessage().utf8_string() : std::string());
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str(), line) << "wx assertion in " << func << ": " << cond << " " << msg;
}
}

AllowRealModalDialogs::AllowRealModalDialogs() { realModalDialogsAllowed = true; }
AllowRealModalDialogs::~AllowRealModalDialogs() { realModalDialogsAllowed = false; }

void ProcessPendingAndIdle()
{
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
}

bool RunEventLoopUntil(const std::function<bool()>& done, int timeoutMs)
{
    wxStopWatch watch;
    while (!done() && watch.Time() < timeoutMs)
    {
        wxEventLoopBase::GetActive()->YieldFor(wxEVT_CATEGORY_ALL);
        wxTheApp->ProcessIdle();
        wxMilliSleep(5);
    }
    return done();
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);

    wxApp::SetInstance(new MainApp());
    if (!wxEntryStart(argc, argv))
    {
        fprintf(stderr, "The toolkit could not start: no display?\n");
        return 1;
    }
    MainApp& app = wxGetApp();
    app.SetAppName(app.m_programName);
    app.SetAppDisplayName(app.m_programName);
    app.m_busyCursor = *wxHOURGLASS_CURSOR;
    wxSetAssertHandler(FailOnAssert);
    // Tests close frames; closing the last one must not try to end a loop.
    app.SetExitOnFrameDelete(false);
    // Nothing a test does is kept in, or taken from, the person's own
    // settings: the program's start-up remembers in a file of the tests'.
    wxConfigBase::DontCreateOnDemand();
    const wxString settings = wxFileName::CreateTempFileName("quillory-gui-tests");
    app.m_openRemembered = [settings] { return RememberedChoices::InFile(settings); };

    // An event loop must be running for timers, idle events and modal
    // dialogs to behave as they do in the program.
    wxEventLoop loop;
    wxEventLoopActivator activate(&loop);

    UnexpectedDialogHook unexpectedDialogs;
    unexpectedDialogs.Register();
    const int result = RUN_ALL_TESTS();
    unexpectedDialogs.Unregister();

    wxEntryCleanup();
    wxRemoveFile(settings);
    return result;
}

// The about box: its title and texts, the start-up splash that closes
// itself, and the About command of the main window (F1 and the right-click
// menu on Linux), which shows the box until OK is pressed.

#include "AboutDialog.h"
#include "GuiTestSupport.h"
#include "MainApp.h"
#include "MainFrameFixture.h"
#include "TransparentStaticText.h"
#include "wxImagePanel.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/eventfilter.h>
#include <wx/fontenum.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <vector>

// The splash timer, which only the dialog holds.
struct AboutDialogProbe
{
    // Whether it still exists: it is deleted once it has fired, and it is
    // never started outside splash mode.
    static bool HasTimer(const AboutDialog& dialog) { return dialog.m_timer != nullptr; }
    static bool TimerRunning(const AboutDialog& dialog) { return dialog.m_timer && dialog.m_timer->IsRunning(); }
};

namespace
{
#if defined(__WXMSW__) && (defined(__x86_64__) || defined(_M_X64))
const char* const kBuildLine = "  Build: Windows-unicode-x64";
#elif defined(__linux__) && defined(__x86_64__)
const char* const kBuildLine = "  Build: Linux-unicode-x64";
#else
const char* const kBuildLine = nullptr;
#endif

// Ends a modal dialog that is still open after far longer than any test
// needs, so that a dialog that does not close by itself fails the test
// instead of hanging it.
class Watchdog : public wxTimer
{
public:
    static const int kResult = wxID_ABORT;

    explicit Watchdog(wxDialog& dialog) : m_dialog(dialog) { StartOnce(10000); }

    void Notify() override
    {
        if (m_dialog.IsModal())
            m_dialog.EndModal(kResult);
    }

private:
    wxDialog& m_dialog;
};

// Counts the timer events of the splash timer that reach any handler.
class SplashTimerSpy : public wxEventFilter
{
public:
    SplashTimerSpy() { wxEvtHandler::AddFilter(this); }
    ~SplashTimerSpy() override { wxEvtHandler::RemoveFilter(this); }

    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_TIMER && event.GetId() == AboutDialog::ID_TIMER)
        {
            ++m_count;
            return Event_Processed;
        }
        return Event_Skip;
    }

    int Count() const { return m_count; }

private:
    int m_count = 0;
};

// The labels on the dialog's background panel, in the order they were
// created.
std::vector<wxString> Labels(AboutDialog& dialog)
{
    std::vector<wxString> labels;
    for (wxWindow* child : dialog.GetChildren())
    {
        if (!wxDynamicCast(child, wxImagePanel))
            continue;
        for (wxWindow* control : child->GetChildren())
        {
            if (wxDynamicCast(control, TransparentStaticText))
                labels.push_back(control->GetLabel());
        }
    }
    return labels;
}

wxButton* OkButton(wxDialog& dialog)
{
    return wxDynamicCast(dialog.FindWindow(wxID_OK), wxButton);
}

class AboutDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Small and in the corner, so that centring on it and centring on
        // the screen give different places.
        parent = new wxFrame(nullptr, wxID_ANY, "parent", wxPoint(0, 0), wxSize(200, 150));
    }

    void TearDown() override
    {
        parent->Destroy();
        ProcessPendingAndIdle();
    }

    // The dialog as both callers build it, from the application's texts.
    AboutDialog* CreateDialog(const wxString& buildSuffix = wxString(), const wxString& extraText = wxString())
    {
        const MainApp& app = wxGetApp();
        return new AboutDialog(parent, app.m_programName, app.m_programTitle, app.m_copyrightLine, app.m_licenceLine,
                               buildSuffix, extraText);
    }

    wxFrame* parent = nullptr;
};

TEST_F(AboutDialogTest, TitleNamesTheProgram)
{
    AboutDialog* dialog = CreateDialog();
    EXPECT_EQ("About Quillory...", dialog->GetTitle());
    delete dialog;
}

TEST_F(AboutDialogTest, ShowsItsTextsInOrderWithTheBuildLine)
{
    if (!kBuildLine)
        GTEST_SKIP() << "no expected build line for this platform";
    const MainApp& app = wxGetApp();
    const wxString build(kBuildLine);
    struct Case
    {
        const char* buildSuffix;
        const char* extraText;
        std::vector<wxString> labels;
    };
    const Case cases[] = {
        {"", "",
         {app.m_programTitle, build, "by ORVANE SOFTWARE", "orvane.example", app.m_copyrightLine, app.m_licenceLine}},
        {"-beta", "Test copy",
         {app.m_programTitle, build + "-beta", "by ORVANE SOFTWARE", "orvane.example", app.m_copyrightLine,
          "Test copy", app.m_licenceLine}},
    };
    for (const Case& c : cases)
    {
        AboutDialog* dialog = CreateDialog(c.buildSuffix, c.extraText);
        EXPECT_EQ(c.labels, Labels(*dialog)) << "suffix \"" << c.buildSuffix << "\", extra \"" << c.extraText << "\"";
        delete dialog;
    }
}

// "MS Sans Serif" exists on Windows only, where it is used; elsewhere an
// installed sans-serif face must stand in rather than whatever the font
// system guesses.
TEST_F(AboutDialogTest, TextsUseAnInstalledFace)
{
    AboutDialog* dialog = CreateDialog();
    for (wxWindow* child : dialog->GetChildren())
    {
        for (wxWindow* control : child->GetChildren())
        {
            if (!wxDynamicCast(control, TransparentStaticText))
                continue;
            const wxFont font = control->GetFont();
            EXPECT_TRUE(wxFontEnumerator::IsValidFacename(font.GetFaceName()))
                << "\"" << font.GetFaceName() << "\" for " << control->GetLabel();
#ifdef __WXMSW__
            EXPECT_EQ("MS Sans Serif", font.GetFaceName()) << control->GetLabel();
#endif
            EXPECT_EQ(wxFONTFAMILY_SWISS, font.GetFamily()) << control->GetLabel();
        }
    }
    delete dialog;
}

TEST_F(AboutDialogTest, SplashHidesOkCentresOnScreenAndEndsItselfWithOk)
{
    AllowRealModalDialogs realDialogs;
    AboutDialog* dialog = CreateDialog();
    dialog->m_splash = true;
    bool okShown = true;
    bool timerRunning = false;
    wxRect shownAt;
    // Runs once the modal loop has started, with the dialog on the screen.
    dialog->CallAfter([&] {
        okShown = OkButton(*dialog)->IsShown();
        timerRunning = AboutDialogProbe::TimerRunning(*dialog);
        shownAt = dialog->GetScreenRect();
    });
    Watchdog watchdog(*dialog);

    EXPECT_EQ(wxID_OK, dialog->ShowModal());

    EXPECT_FALSE(okShown);
    EXPECT_TRUE(timerRunning);
    const wxRect screen = wxDisplay(dialog).GetClientArea();
    const wxPoint centre = shownAt.GetPosition() + shownAt.GetSize() / 2;
    const wxPoint screenCentre = screen.GetPosition() + screen.GetSize() / 2;
    EXPECT_NEAR(screenCentre.x, centre.x, 1);
    EXPECT_NEAR(screenCentre.y, centre.y, 1);
    EXPECT_FALSE(AboutDialogProbe::HasTimer(*dialog)) << "the timer outlives its one shot";
    delete dialog;
}

// The close box ends the splash before its timer fires. The timer is then
// still pending, and destroying the dialog must stop it for good.
TEST_F(AboutDialogTest, SplashClosedEarlyLeavesNoTimerRunning)
{
    AllowRealModalDialogs realDialogs;
    SplashTimerSpy spy;
    AboutDialog* dialog = CreateDialog();
    dialog->m_splash = true;
    dialog->CallAfter([dialog] { dialog->Close(); });
    Watchdog watchdog(*dialog);

    EXPECT_EQ(wxID_CANCEL, dialog->ShowModal());
    EXPECT_TRUE(AboutDialogProbe::TimerRunning(*dialog));
    delete dialog;

    // Longer than the splash would have stayed.
    RunEventLoopUntil([&] { return spy.Count() > 0; }, 1500);
    EXPECT_EQ(0, spy.Count());
}

// Drives the right-click menu as a user would: when the menu opens, it
// records the items and then chooses the first one with the keyboard, or
// dismisses the menu with Escape. Records the commands the menu sends.
class PopupMenuDriver : public wxEventFilter
{
public:
    explicit PopupMenuDriver(bool chooseFirst) : m_chooseFirst(chooseFirst) { wxEvtHandler::AddFilter(this); }
    ~PopupMenuDriver() override { wxEvtHandler::RemoveFilter(this); }

    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_MENU_OPEN && !m_menu)
            Opened(static_cast<wxMenuEvent&>(event).GetMenu());
        else if (type == wxEVT_MENU_CLOSE)
            m_menu = nullptr;
        else if (type == wxEVT_MENU)
            commands.push_back(event.GetId());
        return Event_Skip;
    }

    // The last resort of a watchdog, should the keys not reach the menu:
    // ends the toolkit's wait for the open menu.
    void ForceClose()
    {
#ifdef __WXGTK__
        if (m_menu)
            m_menu->m_popupShown = false;
#endif
    }

    std::vector<wxString> labels;
    std::vector<int> ids;
    std::vector<int> commands;

private:
    void Opened(wxMenu* menu)
    {
        if (!menu)
            return;
        m_menu = menu;
        for (const wxMenuItem* item : menu->GetMenuItems())
        {
            labels.push_back(item->GetItemLabel());
            ids.push_back(item->GetId());
        }
        wxUIActionSimulator keys;
        if (m_chooseFirst)
        {
            keys.Char(WXK_DOWN);
            keys.Char(WXK_RETURN);
        }
        else
        {
            keys.Char(WXK_ESCAPE);
        }
    }

    bool m_chooseFirst;
    wxMenu* m_menu = nullptr;
};

// Records the about boxes that are shown modally and the result each ends
// with; the real dialog runs, since AllowRealModalDialogs lets it.
class AboutDialogRecorder : public wxModalDialogHook
{
public:
    AboutDialogRecorder() { Register(); }
    ~AboutDialogRecorder() override { Unregister(); }

    AboutDialog* shown = nullptr;
    int result = wxID_NONE;

protected:
    int Enter(wxDialog* dialog) override
    {
        shown = dynamic_cast<AboutDialog*>(dialog);
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override
    {
        if (dialog == shown)
            result = dialog->GetReturnCode();
    }
};

class AboutCommandTest : public MainFrameFixture
{
protected:
    void SetUp() override
    {
#ifdef __WXMSW__
        GTEST_SKIP() << "on Windows the About command is in the system menu";
#endif
        MainFrameFixture::SetUp();
    }

    // A right click on `window`; returns whether the frame handled it.
    bool RightClick(wxWindow* window, PopupMenuDriver& driver)
    {
        wxTimer watchdog;
        watchdog.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            ADD_FAILURE() << "the menu did not close";
            driver.ForceClose();
        });
        watchdog.StartOnce(10000);
        wxContextMenuEvent click(wxEVT_CONTEXT_MENU, window->GetId(), wxGetMousePosition());
        click.SetEventObject(window);
        return window->ProcessWindowEvent(click);
    }

};

// F1 gives the About command on Linux. The box keeps its OK button and
// runs no timer; it is still open well after a splash would have gone, and
// OK ends it.
TEST_F(AboutCommandTest, F1ShowsTheAboutBoxWithOkUntilOkIsPressed)
{
    AllowRealModalDialogs realDialogs;
    AboutDialogRecorder recorder;
    bool okShown = false;
    bool timerRunning = true;
    bool openAfterSplashTime = false;
    wxTimer pressOk;
    pressOk.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        AboutDialog* dialog = recorder.shown;
        if (!dialog)
            return;
        openAfterSplashTime = dialog->IsModal() && dialog->IsShown();
        wxButton* ok = OkButton(*dialog);
        okShown = ok->IsShown();
        timerRunning = AboutDialogProbe::TimerRunning(*dialog);
        wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
        click.SetEventObject(ok);
        ok->ProcessWindowEvent(click);
    });
    pressOk.StartOnce(1500);
    // Stops the about box should pressing OK fail to.
    wxTimer watchdog;
    watchdog.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (recorder.shown && recorder.shown->IsModal())
            recorder.shown->EndModal(Watchdog::kResult);
    });
    watchdog.StartOnce(10000);

    wxKeyEvent f1(wxEVT_CHAR_HOOK);
    f1.m_keyCode = WXK_F1;
    f1.SetEventObject(frame);
    frame->ProcessWindowEvent(f1);
    // The command is posted; the about box runs while it is handled.
    ProcessPendingAndIdle();

    ASSERT_NE(nullptr, recorder.shown) << "F1 did not open the about box";
    EXPECT_TRUE(openAfterSplashTime);
    EXPECT_TRUE(okShown);
    EXPECT_FALSE(timerRunning);
    EXPECT_EQ(wxID_OK, recorder.result);
}

// Linux has no window system menu; the panel's right-click menu holds the
// About command instead, under the same identifier, which Windows needs to
// be a multiple of 16.
TEST_F(AboutCommandTest, PanelRightClickMenuOpensTheAboutBox)
{
    PopupMenuDriver driver(true);
    bool aboutShown = false;
    wxTEST_DIALOG(RightClick(Controls().Panel(), driver), ExpectModal<AboutDialog>([&](AboutDialog* dialog) {
                      aboutShown = true;
                      EXPECT_FALSE(dialog->m_splash);
                      return wxID_OK;
                  }));

    EXPECT_EQ(std::vector<wxString>{"&About Quillory..."}, driver.labels);
    ASSERT_EQ(1u, driver.ids.size());
    EXPECT_EQ(0, driver.ids[0] % 16) << driver.ids[0];
    EXPECT_EQ(driver.ids, driver.commands);
    EXPECT_TRUE(aboutShown);
}

// The output folder keeps the editing menu of its own.
TEST_F(AboutCommandTest, TextControlsKeepTheirOwnMenu)
{
    for (wxTextCtrl* text : {Controls().OutputFolderText()})
    {
        PopupMenuDriver driver(false);
        EXPECT_FALSE(RightClick(text, driver));
        EXPECT_TRUE(driver.labels.empty());
    }
}
}


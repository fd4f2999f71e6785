// The program's real start-up, MainApp::OnInit: the splash, which closes
// by itself, and then the main window.

#include "AboutDialog.h"
#include "GuiTestSupport.h"
#include "MainApp.h"
#include "MainFrame.h"

#include <gtest/gtest.h>
#include <wx/modalhook.h>
#include <wx/stdpaths.h>
#include <wx/timer.h>

namespace
{
// Notes each modal dialog and what stood on the screen while it was open,
// and ends it after far longer than the splash stays, so that a splash
// that does not close by itself fails the test instead of hanging it.
class StartUpWatch : public wxModalDialogHook, public wxTimer
{
public:
    StartUpWatch() { wxModalDialogHook::Register(); }
    ~StartUpWatch() override { wxModalDialogHook::Unregister(); }

    int shown = 0;
    bool splash = false;
    bool mainWindowHidden = false;
    bool endedByWatch = false;

protected:
    int Enter(wxDialog* dialog) override
    {
        ++shown;
        auto* about = dynamic_cast<AboutDialog*>(dialog);
        splash = about && about->m_splash;
        auto* frame = dynamic_cast<MainFrame*>(wxTheApp->GetTopWindow());
        mainWindowHidden = frame && !frame->IsShown();
        m_dialog = dialog;
        StartOnce(10000);
        return wxID_NONE;
    }
    void Exit(wxDialog*) override
    {
        Stop();
        m_dialog = nullptr;
    }
    void Notify() override
    {
        if (m_dialog && m_dialog->IsModal())
        {
            endedByWatch = true;
            m_dialog->EndModal(wxID_ABORT);
        }
    }

private:
    wxDialog* m_dialog = nullptr;
};

TEST(StartUp, ShowsTheSplashThenTheMainWindow)
{
    AllowRealModalDialogs realDialogs;
    StartUpWatch watch;
    MainApp& app = wxGetApp();

    ASSERT_TRUE(app.OnInit());
    auto* frame = dynamic_cast<MainFrame*>(app.GetTopWindow());
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(1, watch.shown);
    EXPECT_TRUE(watch.splash) << "the one box at start-up is the splash";
    EXPECT_TRUE(watch.mainWindowHidden) << "the main window appears after the splash";
    EXPECT_FALSE(watch.endedByWatch) << "the splash must close by itself";
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ("Quillory", frame->GetTitle());
    EXPECT_EQ(wxStandardPaths::Get().GetAppDocumentsDir(), frame->Choices().inputFolder);

    app.SetTopWindow(nullptr);
    frame->Destroy();
    ProcessPendingAndIdle();
}
} // namespace

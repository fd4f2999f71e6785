// After a run and after every box the main window shows, one of its
// controls has the keyboard focus again, so that a real Escape key press
// closes the window as it does before.

#include "AboutDialog.h"
#include "FolderDialog.h"
#include "LogRecorder.h"
#include "MainFrameFixture.h"
#include "MultiFileDialog.h"
#include "TestFiles.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/uiaction.h>

#include <functional>

namespace
{
class FocusTest : public MainFrameFixture
{
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        ASSERT_TRUE(RunEventLoopUntil([&] { return frame->IsActive(); })) << "the window never became active";
        Controls().BrowseIn()->SetFocus();
    }

    void Click(wxButton* button)
    {
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->ProcessWindowEvent(click);
        ProcessPendingAndIdle();
    }

    // Presses Escape as the user would, through the window system, and
    // waits for the window to close.
    bool EscapeCloses()
    {
        wxUIActionSimulator keys;
        keys.Char(WXK_ESCAPE);
        return RunEventLoopUntil([&] { return !frame; }, 3000);
    }

    ScratchFolder folder;
};

TEST_F(FocusTest, EscapeClosesTheWindowAfterARun)
{
    WriteBytes(folder / "a.json", "[]");
    WriteBytes(folder / "a.csv", "old");
    frame->ChooseInputs(Paths({folder / "a.json", folder / "missing.json"}));
    LogRecorder log;
    wxTEST_DIALOG(Click(Controls().Execute()), ExpectModal<wxMessageDialog>([](wxMessageDialog*) { return wxID_HELP; }),
                  RunEnd());
    ASSERT_EQ(log.Messages().back(), "Converted 1 out of 2 files.\n" + WrittenNote(1, folder.Path()));
    EXPECT_TRUE(EscapeCloses());
}

TEST_F(FocusTest, EscapeClosesTheWindowAfterEachBox)
{
    const std::pair<const char*, std::function<void(MainFrame*)>> boxes[] = {
        {"input chooser", [&](MainFrame* window) {
             wxTEST_DIALOG(Click(MainFrameProbe(*window).BrowseIn()),
                           ExpectModal<MultiFileDialog>([](MultiFileDialog*) { return wxID_CANCEL; }));
         }},
        {"output chooser", [&](MainFrame* window) {
             wxTEST_DIALOG(Click(MainFrameProbe(*window).BrowseOut()),
                           ExpectModal<FolderDialog>([](FolderDialog*) { return wxID_CANCEL; }));
         }},
        {"about box", [](MainFrame* window) {
             wxTEST_DIALOG(MainFrameProbe(*window).About(), ExpectModal<AboutDialog>([](AboutDialog*) { return wxID_OK; }));
         }},
    };
    for (const auto& [name, show] : boxes)
    {
        if (!frame)
        {
            frame = new MainFrame();
            frame->Show();
            ASSERT_TRUE(RunEventLoopUntil([&] { return frame->IsActive(); })) << name;
        }
        show(frame);
        EXPECT_TRUE(EscapeCloses()) << name;
    }
}
} // namespace

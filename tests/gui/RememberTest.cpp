// What the window remembers from one run to the next, through real
// windows: a window is closed and the next one, reading the same store
// afresh, shows the choices again; a stored value that no longer fits
// leaves the default, without a word.

#include "FolderDialog.h"
#include "GuiTestSupport.h"
#include "LogRecorder.h"
#include "MainFrame.h"
#include "MainFrameFixture.h"
#include "MultiFileDialog.h"
#include "RememberedChoices.h"
#include "TestFiles.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/fileconf.h>
#include <wx/textctrl.h>

#ifdef __WXMSW__
#include <wx/msw/regconf.h>
#include <wx/utils.h>
#endif

#include <functional>
#include <memory>

namespace
{
class RememberTest : public testing::Test
{
protected:
    void TearDown() override
    {
        if (frame)
            frame->Destroy();
        ProcessPendingAndIdle();
    }

    // A window as the program opens one, reading the store file afresh.
    MainFrame* Open()
    {
        choices = RememberedChoices::InFile(store);
        frame = new MainFrame();
        ChangeChoices(*frame, [](WindowChoices& choices) { choices.inputFolder = kDefaultInputFolder; });
        frame->Remember(choices.get());
        frame->Show();
        ProcessPendingAndIdle();
        return frame;
    }

    // Closed as the person closes it, then destroyed.
    void Close()
    {
        frame->Close(false);
        ProcessPendingAndIdle();
        frame = nullptr;
        choices.reset();
    }

    MainFrameProbe Controls() const { return MainFrameProbe(*frame); }

    void Click(wxButton* button)
    {
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->ProcessWindowEvent(click);
        ProcessPendingAndIdle();
    }

    // Writes values into the store as an earlier version or a mishap might
    // have left them.
    void Store(const std::function<void(wxFileConfig&)>& write)
    {
        wxFileConfig config("Quillory", "Orvane Software", store, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
        write(config);
        ASSERT_TRUE(config.Flush());
    }

    static const char kDefaultInputFolder[];
    ScratchFolder folder;
    wxString store = folder / "settings/quillory.conf";
    std::unique_ptr<RememberedChoices> choices;
    MainFrame* frame = nullptr;
};

const char RememberTest::kDefaultInputFolder[] = "documents";

TEST_F(RememberTest, TheNextWindowShowsTheFoldersOptionsAndPlaceChosenInThisOne)
{
    const wxString input = folder.MakeFolder("export");
    const wxString output = folder.MakeFolder("garmin");
    WriteBytes(input + "/weight-2023-01-01.json", "[]");

    Open();
    EXPECT_EQ("", frame->Choices().outputFolder) << "nothing stored yet: the defaults";
    EXPECT_FALSE(Controls().IncludeTime()->GetValue());
    wxTEST_DIALOG(Click(Controls().BrowseIn()), ExpectModal<MultiFileDialog>([&](MultiFileDialog* dialog) {
                      dialog->SetChosenPaths(Paths({input + "/weight-2023-01-01.json"}));
                      return wxID_OK;
                  }));
    wxTEST_DIALOG(Click(Controls().BrowseOut()), ExpectModal<FolderDialog>([&](FolderDialog* dialog) {
                      dialog->SetChosenPath(output);
                      return wxID_OK;
                  }));
    Controls().IncludeTime()->SetValue(true);
    Controls().KeepFileTime()->SetValue(true);
    Controls().UnitChoice()->SetSelection(1);
    Controls().FormatChoice()->SetSelection(1);
    frame->SetSize(140, 120, 900, 700);
    ProcessPendingAndIdle();
    const wxPoint place = frame->GetPosition();
    const wxSize size = frame->GetSize();
    Close();
    ASSERT_TRUE(FileExists(store)) << "the folder of the store is made when it is first saved";

    Open();
    EXPECT_EQ(input, frame->Choices().inputFolder);
    EXPECT_EQ(output, frame->Choices().outputFolder);
    EXPECT_EQ(output, Controls().OutputFolderText()->GetValue());
    EXPECT_TRUE(Controls().IncludeTime()->GetValue());
    EXPECT_TRUE(Controls().KeepFileTime()->GetValue());
    EXPECT_EQ(1, Controls().UnitChoice()->GetSelection()) << "kilograms";
    EXPECT_EQ(1, Controls().FormatChoice()->GetSelection()) << "FIT";
    EXPECT_EQ(WeightUnit::Kilograms, frame->Choices().conversion.weightUnit);
    EXPECT_EQ(OutputFormat::Fit, frame->Choices().conversion.format);
    EXPECT_EQ(place, frame->GetPosition());
    EXPECT_EQ(size, frame->GetSize()) << "the window can be resized: its size comes back too";
    EXPECT_TRUE(frame->ChosenInputs().IsEmpty()) << "the files themselves are chosen anew";

    // Unticked again, the options stay unticked; pounds and CSV come back too.
    Controls().IncludeTime()->SetValue(false);
    Controls().UnitChoice()->SetSelection(0);
    Controls().FormatChoice()->SetSelection(0);
    Close();
    Open();
    EXPECT_FALSE(Controls().IncludeTime()->GetValue());
    EXPECT_EQ(0, Controls().UnitChoice()->GetSelection());
    EXPECT_EQ(0, Controls().FormatChoice()->GetSelection());
    EXPECT_TRUE(Controls().KeepFileTime()->GetValue());
}

#ifdef __WXMSW__
// On Windows the program keeps them in the registry under the current user:
// here under a key of this test's own, removed afterwards. A place stored
// as text, where the program keeps a number, is passed over without a word.
TEST_F(RememberTest, TheRegistryKeepsThemOnWindows)
{
    const wxString output = folder.MakeFolder("garmin");
    const wxString program = wxString::Format("Quillory tests %lu", wxGetProcessId());
    {
        wxRegConfig edited(program, "Orvane Software");
        edited.Write("/Window/Left", "10");
        edited.Write("/Window/Top", "left");
    }
    const auto open = [&] {
        choices = std::make_unique<RememberedChoices>(std::make_unique<wxRegConfig>(program, "Orvane Software"));
        frame = new MainFrame();
        frame->Remember(choices.get());
    };
    open();
    ChangeChoices(*frame, [&](WindowChoices& choices) {
        choices.outputFolder = output;
        choices.outputFolderChosen = true;
    });
    Controls().IncludeTime()->SetValue(true);
    Close();
    open();
    EXPECT_EQ(output, frame->Choices().outputFolder);
    EXPECT_TRUE(Controls().IncludeTime()->GetValue());
    EXPECT_FALSE(Controls().KeepFileTime()->GetValue());
    wxRegConfig(program, "Orvane Software").DeleteAll();
}
#endif

// The folder that follows the input is not a choice of an output folder:
// the next run follows its own input.
TEST_F(RememberTest, AnOutputFolderTakenFromTheInputIsNotRemembered)
{
    WriteBytes(folder / "weight-2023-01-01.json", "[]");
    Open();
    frame->ChooseInputs(Paths({folder / "weight-2023-01-01.json"}));
    ASSERT_EQ(folder.Path(), frame->Choices().outputFolder);
    Close();

    Open();
    EXPECT_EQ("", frame->Choices().outputFolder);
    EXPECT_EQ(folder.Path(), frame->Choices().inputFolder);
}

struct Misfit
{
    const char* what;
    std::function<void(wxFileConfig&, const ScratchFolder&)> write;
};

class StoredMisfitTest : public RememberTest, public testing::WithParamInterface<Misfit>
{
};

// Each stored value that no longer fits gives the window exactly as it is
// with nothing stored, and says nothing.
TEST_P(StoredMisfitTest, LeavesTheDefault)
{
    SCOPED_TRACE(GetParam().what);
    Open();
    const wxPoint defaultPlace = frame->GetPosition();
    const wxSize defaultSize = frame->GetSize();
    Close();
    wxRemoveFile(store);

    Store([this](wxFileConfig& config) { GetParam().write(config, folder); });
    LogRecorder log;
    Open();
    EXPECT_EQ(kDefaultInputFolder, frame->Choices().inputFolder);
    EXPECT_EQ("", frame->Choices().outputFolder);
    EXPECT_EQ("", Controls().OutputFolderText()->GetValue());
    EXPECT_FALSE(Controls().IncludeTime()->GetValue());
    EXPECT_FALSE(Controls().KeepFileTime()->GetValue());
    EXPECT_EQ(0, Controls().UnitChoice()->GetSelection());
    EXPECT_EQ(0, Controls().FormatChoice()->GetSelection());
    EXPECT_EQ(defaultPlace, frame->GetPosition());
    EXPECT_EQ(defaultSize, frame->GetSize());
    EXPECT_TRUE(log.Messages().empty()) << log.Joined();
}

const Misfit kMisfits[] = {
    {"folders that are gone", [](wxFileConfig& config, const ScratchFolder& folder) {
         config.Write("/Folders/Input", folder / "gone");
         config.Write("/Folders/Output", folder / "gone/too");
     }},
    {"an output folder that is now a file", [](wxFileConfig& config, const ScratchFolder& folder) {
         WriteBytes(folder / "was-a-folder", "");
         config.Write("/Folders/Output", folder / "was-a-folder");
     }},
    {"folders named relative to wherever the program starts", [](wxFileConfig& config, const ScratchFolder&) {
         config.Write("/Folders/Input", ".");
         config.Write("/Folders/Output", ".");
     }},
    {"options that are not one of the choices", [](wxFileConfig& config, const ScratchFolder&) {
         config.Write("/Options/IncludeTime", "yes please");
         config.Write("/Options/KeepFileTime", "2");
         config.Write("/Options/WeightUnit", "stone");
         config.Write("/Options/Format", "1");
     }},
    {"a place off every screen", [](wxFileConfig& config, const ScratchFolder&) {
         config.Write("/Window/Left", 30000L);
         config.Write("/Window/Top", 30000L);
     }},
    {"a place above and left of every screen", [](wxFileConfig& config, const ScratchFolder&) {
         config.Write("/Window/Left", -5000L);
         config.Write("/Window/Top", -5000L);
     }},
    {"a place that is not a number", [](wxFileConfig& config, const ScratchFolder&) {
         config.Write("/Window/Left", "left");
         config.Write("/Window/Top", "10.5");
     }},
};

INSTANTIATE_TEST_SUITE_P(Remember, StoredMisfitTest, testing::ValuesIn(kMisfits),
                         [](const testing::TestParamInfo<Misfit>& info) { return "Case" + std::to_string(info.index); });

// A stored size the window cannot take, or the screen cannot hold, gives
// the window its usual size at the stored place.
TEST_F(RememberTest, ASizeThatDoesNotFitGivesTheUsualSize)
{
    Open();
    const wxSize usualSize = frame->GetSize();
    Close();
    for (const wxSize stored : {wxSize(100, 600), wxSize(900, 40000)})
    {
        SCOPED_TRACE(wxString::Format("%d x %d", stored.x, stored.y).ToStdString());
        wxRemoveFile(store);
        Store([stored](wxFileConfig& config) {
            config.Write("/Window/Left", 20L);
            config.Write("/Window/Top", 30L);
            config.Write("/Window/Width", static_cast<long>(stored.x));
            config.Write("/Window/Height", static_cast<long>(stored.y));
        });
        Open();
        EXPECT_EQ(wxPoint(20, 30), frame->GetPosition());
        EXPECT_EQ(usualSize, frame->GetSize());
        Close();
    }
}

// A store that is not a settings file at all: bytes that are not UTF-8, a
// NUL, a group that never closes, a line that is only "=".
TEST_F(RememberTest, ADamagedStoreGivesTheDefaultsAndIsMendedOnClose)
{
    const wxString output = folder.MakeFolder("garmin");
    folder.MakeFolder("settings");
    const char damaged[] = "[Folders\n\xff\xfe\x00garbage\n=\n[Options]\nIncludeTime=\xc3(\n";
    WriteBytes(store, std::string(damaged, sizeof damaged - 1));
    LogRecorder log;
    Open();
    EXPECT_EQ("", frame->Choices().outputFolder);
    EXPECT_FALSE(Controls().IncludeTime()->GetValue());
    EXPECT_TRUE(log.Messages().empty()) << log.Joined();

    ChangeChoices(*frame, [&](WindowChoices& choices) {
        choices.outputFolder = output;
        choices.outputFolderChosen = true;
    });
    Close();
    Open();
    EXPECT_EQ(output, frame->Choices().outputFolder);
    EXPECT_TRUE(log.Messages().empty()) << log.Joined();
}
} // namespace

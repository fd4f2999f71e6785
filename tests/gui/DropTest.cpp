// Files, folders and zip archives dropped on the main window: chosen as
// "Browse..." chooses, listed so that a person can tell where each weight
// file came from, and converted by EXECUTE.

#include "LogRecorder.h"
#include "MainFrameFixture.h"
#include "TestFiles.h"
#include "ZipTestFiles.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dnd.h>
#include <wx/filename.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

namespace
{
const std::string kOneWeighIn = R"([{"date":"01/15/23","time":"07:30:12","weight":180.4,"bmi":25.87,"fat":21.5}])";
const wxString kSep(wxFILE_SEP_PATH);

class DropTest : public MainFrameFixture
{
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        downloads = folder.MakeFolder("downloads");
        archive = downloads + kSep + "takeout-001.zip";
        WriteBytes(archive, ZipBytes({{"Takeout/Fitbit/Global Export Data/weight-2023-01-01.json", kOneWeighIn},
                                      {"Takeout/Fitbit/Global Export Data/sleep-2023-01-01.json", "[]"}}));
        // The unpacked account archive, its folder named with a no-break space.
        unpacked = downloads + kSep + wxString::FromUTF8("My\xC2\xA0" "export");
        wxFileName::Mkdir(unpacked + kSep + "Personal & Account", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        WriteBytes(AccountFile("weight-2023-01-01.json"), kOneWeighIn);
        WriteBytes(AccountFile("weight-2023-02-01.json"), kOneWeighIn);
    }

    // Drops `paths` on `window` through its own drop target.
    static void Drop(wxWindow* window, const wxArrayString& paths)
    {
        wxDropTarget* target = window->GetDropTarget();
        ASSERT_NE(target, nullptr) << "no drop target on " << window->GetClassInfo()->GetClassName();
        EXPECT_TRUE(static_cast<wxFileDropTarget*>(target)->OnDropFiles(10, 10, paths));
        ProcessPendingAndIdle();
    }

    wxString AccountFile(const char* name) const { return unpacked + kSep + "Personal & Account" + kSep + name; }

    wxString Caption() const { return Controls().InputBox()->GetLabel(); }

    ScratchFolder folder;
    wxString downloads;
    wxString archive;
    wxString unpacked;
};

TEST_F(DropTest, AnArchiveAndAFolderDroppedAreListedCountedAndGiveTheOutputFolder)
{
    Drop(frame, Paths({unpacked, archive}));

    EXPECT_EQ(Paths({unpacked, archive}), frame->ChosenInputs()) << "in name order, as the chooser gives them";
    EXPECT_EQ("Input Files: (3 selected)", Caption());
    EXPECT_EQ("Found 2 Fitbit weight files (JSON) in the folder: " + unpacked +
                  "\nFound 1 Fitbit weight file (JSON) in the zip archive: " + archive + "\n" +
                  AccountFile("weight-2023-01-01.json") + "\n" + AccountFile("weight-2023-02-01.json") +
                  "\ntakeout-001.zip: Takeout/Fitbit/Global Export Data/weight-2023-01-01.json\n",
              ListedInputs(*frame));
    EXPECT_EQ(downloads, frame->Choices().outputFolder) << "the folder that holds them";
    EXPECT_EQ(downloads, frame->Choices().inputFolder);
    EXPECT_TRUE(Controls().Execute()->IsEnabled());

    // Two weight files of one name: the later one is written beside the
    // first, and the archive's other entries are passed over.
    LogRecorder log;
    Execute(*frame);
    EXPECT_EQ(ListFolder(downloads),
              "My\xC2\xA0" "export\n"
              "takeout-001.zip\nweight-2023-01-01(1).csv\nweight-2023-01-01.csv\nweight-2023-02-01.csv\n");
    EXPECT_EQ(ReadBytes(downloads + kSep + "weight-2023-01-01.csv"), ReadBytes(downloads + kSep + "weight-2023-01-01(1).csv"));
    ASSERT_FALSE(log.Messages().empty());
    EXPECT_EQ("Converted 3 out of 3 files.\n" + kPoundsNote, log.Messages().back());
}

// Every control takes a drop, and a drop replaces the earlier choice but
// keeps an output folder already chosen.
TEST_F(DropTest, ADropOnAnyControlChoosesAsTheFrameDoes)
{
    const wxString elsewhere = folder.MakeFolder("elsewhere");
    ChangeChoices(*frame, [&](WindowChoices& choices) { choices.outputFolder = elsewhere; });
    Drop(Controls().Table(), Paths({archive}));
    EXPECT_EQ("Input Files: (1 selected)", Caption());

    Drop(Controls().Execute(), Paths({AccountFile("weight-2023-02-01.json")}));
    EXPECT_EQ("Input Files: (1 selected)", Caption());
    EXPECT_EQ(AccountFile("weight-2023-02-01.json") + "\n", ListedInputs(*frame));
    EXPECT_EQ(elsewhere, frame->Choices().outputFolder);

    const std::vector<wxWindow*> others = {Controls().Panel(), Controls().BrowseIn(), Controls().OutputFolderText(),
                                           Controls().IncludeTime()};
    for (wxWindow* window : others)
        EXPECT_NE(window->GetDropTarget(), nullptr) << window->GetClassInfo()->GetClassName();
}

// EXECUTE searches the folders again: a weight file added after the drop
// is converted, and the list and its caption show it as converted.
TEST_F(DropTest, ExecuteListsWhatTheFolderHoldsWhenItRuns)
{
    Drop(frame, Paths({unpacked}));
    EXPECT_EQ("Input Files: (2 selected)", Caption());
    WriteBytes(AccountFile("weight-2023-03-01.json"), kOneWeighIn);

    LogRecorder log;
    Execute(*frame);
    ASSERT_FALSE(log.Messages().empty());
    EXPECT_EQ("Converted 3 out of 3 files.\n" + kPoundsNote, log.Messages().back());
    EXPECT_EQ("Input Files: (3 selected)", Caption());
    EXPECT_EQ("Found 3 Fitbit weight files (JSON) in the folder: " + unpacked + "\n" +
                  AccountFile("weight-2023-01-01.json") + "\n" + AccountFile("weight-2023-02-01.json") + "\n" +
                  AccountFile("weight-2023-03-01.json") + "\n",
              ListedInputs(*frame));
}

// A folder without weight files says so, and EXECUTE converts nothing.
// Said before anything runs, and EXECUTE stays off: there is nothing to run.
TEST_F(DropTest, AFolderWithoutWeightFilesSaysSo)
{
    const wxString empty = folder.MakeFolder("empty");
    Drop(frame, Paths({empty}));
    ProcessPendingAndIdle();
    EXPECT_EQ("Input Files: (0 selected)", Caption());
    EXPECT_EQ("No weight files found in the folder: " + empty +
                  "\nNothing to convert: no weight file that can be read.\n",
              ListedInputs(*frame));
    EXPECT_FALSE(frame->Choices().outputFolder.empty());
    EXPECT_FALSE(Controls().Execute()->IsEnabled());

    WriteBytes(empty + kSep + "weight-2023-01-01.json", kOneWeighIn);
    Drop(frame, Paths({empty}));
    ProcessPendingAndIdle();
    EXPECT_TRUE(Controls().Execute()->IsEnabled());
}
} // namespace

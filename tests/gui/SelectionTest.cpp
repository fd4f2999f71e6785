// Choosing the input files and the output folder from the main window.

#include "FolderDialog.h"
#include "LogRecorder.h"
#include "MainFrameFixture.h"
#include "MultiFileDialog.h"
#include "TestFiles.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

namespace
{
// Answers the file chooser with `chosen` (OK) or, when empty, Cancel;
// checks that it opens in `expectedStart` when one is given.
ExpectModal<MultiFileDialog> ChooseFiles(const wxArrayString& chosen, const wxString& expectedStart = "")
{
    // Captures by copy: the lambda runs after this function has returned, when its parameters are
    // gone.
    return ExpectModal<MultiFileDialog>([=](MultiFileDialog* dialog) {
        if (!expectedStart.empty())
        {
            // The qualified name calls the base class's GetDirectory and passes over any override
            // in a derived class.
            EXPECT_EQ(expectedStart, dialog->wxFileDialogBase::GetDirectory()) << "start folder";
        }
        EXPECT_EQ("Select Weight Files or Zip Archives...", dialog->GetMessage());
        // The first filter, the one shown, takes every kind of input.
        EXPECT_EQ("Weight Files and Zip Archives (*.json;*.csv;*.xml;*.zip)|*.json;*.csv;*.xml;*.zip|"
                  "Fitbit Weight Files (*.json)|*.json|Google Health Weight Files (*.csv)|*.csv|"
                  "Apple Health Exports (export.zip, export.xml)|export.zip;export.xml|"
                  "Zip Archives (*.zip)|*.zip|All Files (*.*)|*.*",
                  dialog->GetWildcard());
        EXPECT_EQ(0, dialog->GetFilterIndex());
        EXPECT_TRUE(dialog->HasFlag(wxFD_MULTIPLE) && dialog->HasFlag(wxFD_FILE_MUST_EXIST));
        // An empty list stands for Cancel, so this helper cannot answer OK with no files.
        if (chosen.IsEmpty())
            return wxID_CANCEL;
        dialog->SetChosenPaths(chosen);
        return wxID_OK;
    });
}

// Checks the folder chooser's start folder, when one is given, and answers
// it with `chosen` (OK) or, when empty, Cancel.
ExpectModal<FolderDialog> ChooseFolder(const wxString& expectedStart, const wxString& chosen)
{
    return ExpectModal<FolderDialog>([=](FolderDialog* dialog) {
        EXPECT_EQ("Choose CSV Output Folder...", dialog->GetMessage());
        // Callers pass an empty start folder when it depends on the steps before and is not what
        // they test.
        if (!expectedStart.IsEmpty())
        {
            EXPECT_EQ(expectedStart, dialog->GetStartFolder()) << "start folder";
        }
        if (chosen.IsEmpty())
            return wxID_CANCEL;
        dialog->SetChosenPath(chosen);
        return wxID_OK;
    });
}

// Starts each test with three files in the scratch folder and one in its subfolder `other`. The
// input folder is set but no file is chosen, so the output folder is still empty.
class SelectionTest : public MainFrameFixture
{
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        for (const char* name : {"b.json", "A.json", "a2.json"})
            WriteBytes(data / name, "[]");
        other = data.MakeFolder("other");
        WriteBytes(other + "/c.json", "[]");
        ChangeChoices(*frame, [&](WindowChoices& choices) { choices.inputFolder = data.Path(); });
    }

    // The handlers run inside ProcessWindowEvent, so a dialog opened by the click has been
    // answered before it returns. The idle pass then lets queued work finish before the caller
    // checks anything.
    void Click(wxButton* button)
    {
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->ProcessWindowEvent(click);
        ProcessPendingAndIdle();
    }

    wxString Caption() const { return Controls().InputBox()->GetLabel(); }

    ScratchFolder data;
    wxString other;
};

TEST_F(SelectionTest, ChosenFilesAreSortedListedCountedAndGiveTheOutputFolder)
{
    // Handed over as b, A, a2, so a list left in the chooser's order would not match the sorted
    // one below.
    const wxArrayString chosen = Paths({data / "b.json", data / "A.json", data / "a2.json"});
    wxTEST_DIALOG(Click(Controls().BrowseIn()), ChooseFiles(chosen));

    const wxArrayString sorted = Paths({data / "A.json", data / "a2.json", data / "b.json"});
    EXPECT_EQ(sorted, frame->ChosenInputs());
    // Each path ends with a newline, the last one included.
    EXPECT_EQ(sorted[0] + "\n" + sorted[1] + "\n" + sorted[2] + "\n", ListedInputs(*frame));
    EXPECT_EQ("Input Files: (3 selected)", Caption());
    EXPECT_EQ(data.Path(), frame->Choices().outputFolder);
    EXPECT_EQ(data.Path(), Controls().OutputFolderText()->GetValue());
    EXPECT_EQ(data.Path(), frame->Choices().inputFolder);
    EXPECT_TRUE(Controls().Execute()->IsEnabled());
}

// The first choice fills the empty output folder with the scratch folder. The second, from
// `other`, moves the input folder but finds an output folder already set and leaves it.
TEST_F(SelectionTest, ChoosingFromAnotherFolderKeepsTheOutputFolder)
{
    wxTEST_DIALOG(Click(Controls().BrowseIn()), ChooseFiles(Paths({data / "b.json"})));
    wxTEST_DIALOG(Click(Controls().BrowseIn()), ChooseFiles(Paths({other + "/c.json"}), data.Path()));

    EXPECT_EQ(Paths({other + "/c.json"}), frame->ChosenInputs());
    EXPECT_EQ(other, frame->Choices().inputFolder) << "the next chooser opens where this one ended";
    EXPECT_EQ(data.Path(), frame->Choices().outputFolder);
    EXPECT_EQ("Input Files: (1 selected)", Caption());
}

// Cancel does not keep the earlier selection: the list, the count in the caption and the EXECUTE
// button all go back to their state with no file chosen.
TEST_F(SelectionTest, CancellingTheFileChooserLeavesNoFileSelected)
{
    wxTEST_DIALOG(Click(Controls().BrowseIn()), ChooseFiles(Paths({data / "b.json"})));
    ASSERT_TRUE(Controls().Execute()->IsEnabled());

    wxTEST_DIALOG(Click(Controls().BrowseIn()), ChooseFiles(wxArrayString()));
    EXPECT_TRUE(frame->ChosenInputs().IsEmpty());
    EXPECT_EQ("", ListedInputs(*frame));
    EXPECT_EQ("Input Files:", Caption());
    EXPECT_FALSE(Controls().Execute()->IsEnabled());
    EXPECT_EQ(data.Path(), frame->Choices().inputFolder) << "a cancelled chooser does not move the input folder";
}

TEST_F(SelectionTest, UseCurrentInputFolderTakesTheFilesFolder)
{
    // The input folder already points at the scratch folder here, so the button must depend on a
    // chosen file and not on that setting alone.
    Click(Controls().InputFolderButton());
    EXPECT_EQ("", frame->Choices().outputFolder) << "no file chosen: nothing changes";

    wxTEST_DIALOG(Click(Controls().BrowseOut()), ChooseFolder(data.Path(), other));
    EXPECT_EQ(other, frame->Choices().outputFolder);
    wxTEST_DIALOG(Click(Controls().BrowseIn()), ChooseFiles(Paths({data / "b.json"})));
    EXPECT_EQ(other, frame->Choices().outputFolder);

    // With a file chosen, the button overrides even a folder picked by hand: `other` gives way to
    // the folder of b.json.
    Click(Controls().InputFolderButton());
    EXPECT_EQ(data.Path(), frame->Choices().outputFolder);
    EXPECT_EQ(data.Path(), Controls().OutputFolderText()->GetValue());
}

TEST_F(SelectionTest, OutputChooserStartsInTheInputFolderOrTheWorkingFolder)
{
    wxTEST_DIALOG(Click(Controls().BrowseOut()), ChooseFolder(data.Path(), ""));
    EXPECT_EQ("", Controls().OutputFolderText()->GetValue()) << "a cancelled chooser sets no folder";
    EXPECT_EQ("", frame->Choices().outputFolder);

    // A second window whose input folder this test leaves unset, so its chooser falls back to the
    // working folder. The test created it and destroys it itself.
    MainFrame* fresh = new MainFrame();
    wxTEST_DIALOG(Click(MainFrameProbe(*fresh).BrowseOut()), ChooseFolder(wxFileName::GetCwd(), other));
    EXPECT_EQ(other, fresh->Choices().outputFolder);
    EXPECT_EQ(other, MainFrameProbe(*fresh).OutputFolderText()->GetValue());
    fresh->Destroy();
}

TEST_F(SelectionTest, TheChooserForADeletedOutputFolderStartsInItsNearestExistingParent)
{
    const wxString gone = data.MakeFolder("out/deeper");
    wxTEST_DIALOG(Click(Controls().BrowseOut()), ChooseFolder(data.Path(), gone));
    ASSERT_EQ(gone, frame->Choices().outputFolder);
    // Removes `out` along with `deeper`, so the nearest parent that still exists is two levels up,
    // the scratch folder.
    wxFileName::Rmdir(data / "out", wxPATH_RMDIR_RECURSIVE);

    wxTEST_DIALOG(Click(Controls().BrowseOut()), ChooseFolder(data.Path(), ""));
    EXPECT_EQ(gone, Controls().OutputFolderText()->GetValue()) << "Cancel changes nothing";
    EXPECT_EQ(gone, frame->Choices().outputFolder);
}

// What the Output Folder box shows is where EXECUTE writes, after any
// sequence of choices, cancelled choosers and deleted folders.
struct FolderStep
{
    enum Kind
    {
        ChooseInput,  // the file chooser, answered with `path`
        ChooseOutput, // the folder chooser, answered with `path`
        CancelOutput, // the folder chooser, cancelled
        UseInputFolder,
        Delete // the folder `path`, with everything in it
    } kind;
    // Empty for the kinds that do not use it.
    const char* path; // relative to the scratch folder
};

struct FolderCase
{
    // Also becomes the suffix of the test's name, so it must be unique and hold only letters and
    // digits.
    const char* name;
    std::vector<FolderStep> steps;
    const char* shown; // relative to the scratch folder
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FolderCase; without it a failing case would be printed as raw bytes.
void PrintTo(const FolderCase& folderCase, std::ostream* out)
{
    *out << folderCase.name;
}

// Runs each case through the window's own buttons, one Take per step, on top of the files and
// folders that SelectionTest sets up.
class OutputFolderBox : public SelectionTest, public testing::WithParamInterface<FolderCase>
{
protected:
    void Take(const FolderStep& step)
    {
        const wxString path = data / step.path;
        switch (step.kind)
        {
        case FolderStep::ChooseInput:
            wxTEST_DIALOG(Click(Controls().BrowseIn()), ChooseFiles(Paths({path})));
            break;
        case FolderStep::ChooseOutput:
            wxTEST_DIALOG(Click(Controls().BrowseOut()), ChooseFolder("", path));
            break;
        case FolderStep::CancelOutput:
            wxTEST_DIALOG(Click(Controls().BrowseOut()), ChooseFolder("", ""));
            break;
        case FolderStep::UseInputFolder:
            Click(Controls().InputFolderButton());
            break;
        case FolderStep::Delete:
            // Changes only the disk; the window is not told, as when a folder is deleted from
            // outside the program.
            wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE);
            break;
        }
    }
};

// Compares the box with the case's folder first, then runs EXECUTE and looks for w.csv in the
// whole scratch folder, so a file written anywhere but in the folder shown fails the test too.
TEST_P(OutputFolderBox, ShowsWhereExecuteWrites)
{
    const FolderCase& c = GetParam();
    // `other`, which some cases choose, already comes from SelectionTest::SetUp.
    data.MakeFolder("in");
    data.MakeFolder("out/deeper");
    WriteBytes(data / "in/w.json", "[]");
    for (const FolderStep& step : c.steps)
        Take(step);
    const wxString shown = data / c.shown;
    EXPECT_EQ(shown, Controls().OutputFolderText()->GetValue());

    LogRecorder log;
    Click(Controls().Execute());
    wxArrayString written;
    wxDir::GetAllFiles(data.Path(), &written, "w.csv");
    // Looks at the disk after the run. For "in" one file is expected, in/w.csv; for the deleted
    // out/deeper, if it is still missing, no w.csv may exist anywhere. The native separator
    // matches the paths that GetAllFiles builds.
    const wxArrayString expected = wxDirExists(shown) ? Paths({shown + wxFILE_SEP_PATH + "w.csv"}) : wxArrayString();
    EXPECT_EQ(expected, written);
}

// Each case lists its steps and then the folder the box must end on. In the last one, choosing
// `other` fills the box, the file from `in` leaves it alone, and the input folder button then
// changes it to `in`.
INSTANTIATE_TEST_SUITE_P(
    Sequences, OutputFolderBox,
    testing::Values(
        FolderCase{"FilesAfterACancelledChooserFillTheBox",
                   {{FolderStep::CancelOutput, ""}, {FolderStep::ChooseInput, "in/w.json"}}, "in"},
        FolderCase{"FilesKeepAChosenFolder",
                   {{FolderStep::ChooseOutput, "other"}, {FolderStep::ChooseInput, "in/w.json"}}, "other"},
        FolderCase{"CancelKeepsTheChosenFolder",
                   {{FolderStep::ChooseInput, "in/w.json"}, {FolderStep::ChooseOutput, "other"}, {FolderStep::CancelOutput, ""}},
                   "other"},
        FolderCase{"CancelKeepsADeletedFolder",
                   {{FolderStep::ChooseInput, "in/w.json"},
                    {FolderStep::ChooseOutput, "out/deeper"},
                    {FolderStep::Delete, "out/deeper"},
                    {FolderStep::CancelOutput, ""}},
                   "out/deeper"},
        FolderCase{"InputFolderReplacesAChosenOne",
                   {{FolderStep::ChooseOutput, "other"}, {FolderStep::ChooseInput, "in/w.json"}, {FolderStep::UseInputFolder, ""}},
                   "in"}),
    [](const testing::TestParamInfo<FolderCase>& info) { return info.param.name; });
}

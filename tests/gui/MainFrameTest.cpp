// The main window's layout rules, the EXECUTE enable rule, the options'
// binding to their check boxes, and the ways of closing the window.

#include "InputFileTable.h"
#include "MainFrameFixture.h"
#include "WeightChart.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

namespace
{
// Drives a real main window through its controls and events, then checks what the window reports
// back. The tests take `frame` and Controls() from the fixture, and change state through the
// controls, through ChooseInputs and ApplyChoices, or through events built by hand. PressKey
// delivers a key synchronously, while Gone runs the pending events before it looks, so a check on
// what has not happened yet must come before the call to Gone.
class MainFrameTest : public MainFrameFixture
{
protected:
    // True once the window has been closed and destroyed.
    static bool Gone(const wxWeakRef<MainFrame>& window)
    {
        // Closing a top-level window only schedules its deletion, so the events must run before
        // the weak reference can turn null.
        ProcessPendingAndIdle();
        return !window;
    }

    // Sends Escape (or another key) as the toolkit does before the focused
    // control sees it; returns whether the frame let the key pass on.
    bool PressKey(int keyCode)
    {
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = keyCode;
        key.SetEventObject(frame);
        frame->ProcessWindowEvent(key);
        // The event starts out unskipped: true means a handler ran and called Skip(), so the key
        // goes on to the focused control.
        return key.GetSkipped();
    }
};

TEST_F(MainFrameTest, ExecuteIsEnabledOnlyWithInputFilesAndAnOutputFolder)
{
    struct Case
    {
        bool haveFile;
        const char* outputFolder;
        bool enabled;
    };
    // The rows run in order on one window, each starting from the state the last one left. The
    // final row repeats the first, to show that the button is disabled again after it was enabled.
    const Case cases[] = {
        {false, "", false},
        {true, "", false},
        {false, "/tmp", false},
        {true, "/tmp", true},
        {false, "", false}, // and back again
    };
    for (const Case& c : cases)
    {
        // Choosing inputs can also fill in the output folder from the input's own folder, so the
        // row's folder is set afterwards. In the other order the second row, a file with folder
        // "", could find "/tmp" filled in and the button enabled.
        frame->ChooseInputs(c.haveFile ? Paths({"/tmp/weight.json"}) : wxArrayString());
        ChangeChoices(*frame, [&](WindowChoices& choices) { choices.outputFolder = c.outputFolder; });
        ProcessPendingAndIdle();
        EXPECT_EQ(c.enabled, Controls().Execute()->IsEnabled())
            << "file: " << c.haveFile << ", folder: '" << c.outputFolder << "'";
    }
}

// What the window's choices say is what its controls show, both ways, at
// once: nothing waits for an idle update.
TEST_F(MainFrameTest, ChoicesAreWhatTheControlsShow)
{
    const WindowChoices start = frame->Choices();
    EXPECT_FALSE(start.conversion.keepFileTime);
    EXPECT_FALSE(start.conversion.includeTime);
    EXPECT_FALSE(Controls().KeepFileTime()->GetValue());
    EXPECT_FALSE(Controls().IncludeTime()->GetValue());

    // SetValue() sends no event, so the new state can reach Choices() only if it reads the boxes
    // themselves.
    Controls().KeepFileTime()->SetValue(true);
    Controls().IncludeTime()->SetValue(true);
    EXPECT_TRUE(frame->Choices().conversion.keepFileTime);
    EXPECT_TRUE(frame->Choices().conversion.includeTime);
    // Clearing one box must leave the other alone: keepFileTime stays true while includeTime goes
    // back to false.
    Controls().IncludeTime()->SetValue(false);
    EXPECT_TRUE(frame->Choices().conversion.keepFileTime);
    EXPECT_FALSE(frame->Choices().conversion.includeTime);

    // `start` was read before the boxes were ticked, so its keepFileTime is false. Applying it
    // must therefore untick a box that is ticked now, not merely tick new ones.
    WindowChoices applied = start;
    applied.inputFolder = "/tmp/in";
    applied.outputFolder = "/tmp/out";
    applied.conversion.includeTime = true;
    applied.conversion.weightUnit = WeightUnit::Kilograms;
    applied.conversion.format = OutputFormat::Fit;
    frame->ApplyChoices(applied);
    EXPECT_EQ("/tmp/out", Controls().OutputFolderText()->GetValue());
    EXPECT_FALSE(Controls().KeepFileTime()->GetValue());
    EXPECT_TRUE(Controls().IncludeTime()->GetValue());
    EXPECT_EQ("kilograms (kg)", Controls().UnitChoice()->GetStringSelection());
    EXPECT_EQ("FIT weight file", Controls().FormatChoice()->GetStringSelection());
    const WindowChoices read = frame->Choices();
    EXPECT_EQ("/tmp/in", read.inputFolder);
    EXPECT_EQ("/tmp/out", read.outputFolder);
    // Applying a folder does not by itself mark it as chosen: the flag keeps the value it had in
    // `applied`, although outputFolder is "/tmp/out".
    EXPECT_FALSE(read.outputFolderChosen);
    EXPECT_TRUE(read.conversion.includeTime);
    EXPECT_FALSE(read.conversion.keepFileTime);
    EXPECT_EQ(WeightUnit::Kilograms, read.conversion.weightUnit);
    EXPECT_EQ(OutputFormat::Fit, read.conversion.format);
}

TEST_F(MainFrameTest, EscapeQuitsThroughAPostedCommand)
{
    EXPECT_FALSE(PressKey(WXK_ESCAPE));
    // A closed frame waits in wxPendingDelete until idle time. Its absence there right after the
    // key shows that Close() has not run yet; Gone then lets the posted command through.
    EXPECT_FALSE(wxPendingDelete.Member(frame)) << "the quit command must be posted, not run at once";
    EXPECT_TRUE(Gone(frame));
}

TEST_F(MainFrameTest, EscapeDoesNothingWhileAModalDialogDisablesTheFrame)
{
    frame->Disable(); // what a modal dialog does to the other windows
    EXPECT_TRUE(PressKey(WXK_ESCAPE));
    frame->Enable();
    // The skipped key alone does not prove that no quit was posted, so the events are run and the
    // frame must still be there.
    EXPECT_FALSE(Gone(frame));
}

TEST_F(MainFrameTest, OtherKeysPassOn)
{
    EXPECT_TRUE(PressKey('Q'));
    EXPECT_FALSE(Gone(frame));
}

TEST_F(MainFrameTest, QuitButtonAndCloseBoxCloseTheWindow)
{
    // A click made by hand and sent to the button itself. Command events travel up to the parents,
    // so a handler on either the button or the frame can receive it.
    wxCommandEvent quit(wxEVT_BUTTON, wxID_CANCEL);
    quit.SetEventObject(Controls().Quit());
    Controls().Quit()->ProcessWindowEvent(quit);
    EXPECT_TRUE(Gone(frame));

    // The first window is destroyed by now, so the close box needs one of its own. The weak
    // reference does not own it; closing it is what frees it.
    wxWeakRef<MainFrame> other = new MainFrame();
    other->Show();
    // With false the close handler may veto, and Close() then returns false; with true a veto
    // would be ignored and the check would prove nothing.
    EXPECT_TRUE(other->Close(false)) << "the close box must not be vetoed";
    EXPECT_TRUE(Gone(other));
}

// The window grows to show more of the table and the chart; the chart
// goes beside the table where there is room for both.
TEST_F(MainFrameTest, ResizableWithTheChartBesideTheTableWhenWide)
{
    const long style = frame->GetWindowStyleFlag();
    EXPECT_TRUE(style & wxRESIZE_BORDER);
    EXPECT_TRUE(style & wxMINIMIZE_BOX);
    EXPECT_TRUE(style & wxCLOSE_BOX);
    EXPECT_GE(frame->GetSize().GetWidth(), frame->GetMinSize().GetWidth());
    EXPECT_GE(frame->GetMinSize().GetWidth(), 500);
    EXPECT_TRUE(Controls().OutputFolderText()->HasFlag(wxTE_READONLY));

    // One size for each arrangement: 800 wide puts the chart under the table, 1250 beside it. The
    // exact width at which the layout switches is not pinned down here.
    for (const wxSize size : {wxSize(800, 600), wxSize(1250, 900)})
    {
        frame->SetSize(size);
        frame->SendSizeEvent();
        ProcessPendingAndIdle();
        // Screen coordinates, because positions relative to a parent can be compared only if both
        // controls have the same one.
        const wxRect table = Controls().Table()->GetScreenRect();
        const wxRect chart = Controls().Chart()->GetScreenRect();
        EXPECT_GE(table.height, 60) << size.x;
        EXPECT_GE(chart.height, 60) << size.x;
        EXPECT_FALSE(table.Intersects(chart)) << size.x;
        // GetRight() and GetBottom() give the last pixel inside the table, so an equal value would
        // still overlap by one. The Intersects() check above rules that out.
        if (size.x >= 1200)
            EXPECT_GE(chart.x, table.GetRight()) << "beside";
        else
            EXPECT_GE(chart.y, table.GetBottom()) << "under";
    }
}

// Pounds and CSV, as before they could be chosen; what is chosen is what
// the run gets.
TEST_F(MainFrameTest, UnitAndFormatStartAtPoundsAndCsvAndFollowTheirChoices)
{
    EXPECT_EQ("pounds (lb)", Controls().UnitChoice()->GetStringSelection());
    EXPECT_EQ("CSV for Garmin Connect's import", Controls().FormatChoice()->GetStringSelection());
    // The order of the items matters as well as their texts: index 1 must be kilograms and FIT for
    // the selections made below.
    EXPECT_EQ(2u, Controls().UnitChoice()->GetCount());
    EXPECT_EQ("kilograms (kg)", Controls().UnitChoice()->GetString(1));
    EXPECT_EQ("FIT weight file", Controls().FormatChoice()->GetString(1));
    EXPECT_TRUE(frame->Choices().conversion.weightUnit == WeightUnit::Pounds);
    EXPECT_TRUE(frame->Choices().conversion.format == OutputFormat::Csv);

    Controls().UnitChoice()->SetSelection(1);
    Controls().FormatChoice()->SetSelection(1);
    Controls().IncludeTime()->SetValue(true);
    const ConversionOptions chosen = frame->Choices().conversion;
    EXPECT_TRUE(chosen.weightUnit == WeightUnit::Kilograms);
    EXPECT_TRUE(chosen.format == OutputFormat::Fit);
    EXPECT_TRUE(chosen.includeTime);
}

TEST_F(MainFrameTest, ControlsCarryTheirLabelsAndBoldButtons)
{
    // These are the texts as written in the source, so they hold only while no translation is in
    // use.
    EXPECT_EQ("Quillory", frame->GetTitle());
    EXPECT_EQ("EXECUTE", Controls().Execute()->GetLabel());
    EXPECT_EQ("QUIT", Controls().Quit()->GetLabel());
    EXPECT_EQ(wxFONTWEIGHT_BOLD, Controls().Execute()->GetFont().GetWeight());
    EXPECT_EQ(wxFONTWEIGHT_BOLD, Controls().Quit()->GetFont().GetWeight());
    // A check box serves as the contrast: bold belongs to the two buttons and is not the font of
    // the whole window.
    EXPECT_EQ(wxFONTWEIGHT_NORMAL, Controls().KeepFileTime()->GetFont().GetWeight());
    EXPECT_EQ("Keep input file 'last modified' date and time", Controls().KeepFileTime()->GetLabel());
    EXPECT_EQ("Include time in output files", Controls().IncludeTime()->GetLabel());
    EXPECT_EQ("Use current Input folder", Controls().InputFolderButton()->GetLabel());

    // Every control is wide enough for its label.
    for (wxWindow* control : std::initializer_list<wxWindow*>{
             Controls().KeepFileTime(), Controls().IncludeTime(), Controls().UnitChoice(),
             Controls().FormatChoice(), Controls().InputFolderButton(),
             Controls().Execute(), Controls().Quit(), Controls().BrowseIn()})
    {
        EXPECT_GE(control->GetSize().GetWidth(), control->GetBestSize().GetWidth())
            << control->GetLabel();
    }
}
}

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
class MainFrameTest : public MainFrameFixture
{
protected:
    // True once the window has been closed and destroyed.
    static bool Gone(const wxWeakRef<MainFrame>& window)
    {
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
    const Case cases[] = {
        {false, "", false},
        {true, "", false},
        {false, "/tmp", false},
        {true, "/tmp", true},
        {false, "", false}, // and back again
    };
    for (const Case& c : cases)
    {
        frame->m_inputFiles.Clear();
        if (c.haveFile)
            frame->m_inputFiles.Add("/tmp/weight.json");
        frame->FindWeightFiles();
        frame->SetOutputFolder(c.outputFolder);
        ProcessPendingAndIdle();
        EXPECT_EQ(c.enabled, frame->m_executeButton->IsEnabled())
            << "file: " << c.haveFile << ", folder: '" << c.outputFolder << "'";
    }
}

TEST_F(MainFrameTest, OptionsStartOffAndFollowTheirCheckBoxesAtTheNextIdleUpdate)
{
    EXPECT_FALSE(frame->m_keepFileTimeCheck->GetValue());
    EXPECT_FALSE(frame->m_includeTimeCheck->GetValue());

    frame->m_keepFileTimeCheck->SetValue(true);
    frame->m_includeTimeCheck->SetValue(true);
    EXPECT_FALSE(frame->m_conversion.keepFileTime) << "copied before the idle update";
    ProcessPendingAndIdle();
    EXPECT_TRUE(frame->m_conversion.keepFileTime);
    EXPECT_TRUE(frame->m_conversion.includeTime);

    frame->m_includeTimeCheck->SetValue(false);
    ProcessPendingAndIdle();
    EXPECT_TRUE(frame->m_conversion.keepFileTime);
    EXPECT_FALSE(frame->m_conversion.includeTime);
}

TEST_F(MainFrameTest, EscapeQuitsThroughAPostedCommand)
{
    EXPECT_FALSE(PressKey(WXK_ESCAPE));
    EXPECT_FALSE(wxPendingDelete.Member(frame)) << "the quit command must be posted, not run at once";
    EXPECT_TRUE(Gone(frame));
}

TEST_F(MainFrameTest, EscapeDoesNothingWhileAModalDialogDisablesTheFrame)
{
    frame->Disable(); // what a modal dialog does to the other windows
    EXPECT_TRUE(PressKey(WXK_ESCAPE));
    frame->Enable();
    EXPECT_FALSE(Gone(frame));
}

TEST_F(MainFrameTest, OtherKeysPassOn)
{
    EXPECT_TRUE(PressKey('Q'));
    EXPECT_FALSE(Gone(frame));
}

TEST_F(MainFrameTest, QuitButtonAndCloseBoxCloseTheWindow)
{
    wxCommandEvent quit(wxEVT_BUTTON, wxID_CANCEL);
    quit.SetEventObject(frame->m_quitButton);
    frame->m_quitButton->ProcessWindowEvent(quit);
    EXPECT_TRUE(Gone(frame));

    wxWeakRef<MainFrame> other = new MainFrame();
    other->Show();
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
    EXPECT_TRUE(frame->m_outputFolderText->HasFlag(wxTE_READONLY));

    for (const wxSize size : {wxSize(800, 600), wxSize(1250, 900)})
    {
        frame->SetSize(size);
        frame->SendSizeEvent();
        ProcessPendingAndIdle();
        const wxRect table = frame->m_inputTable->GetScreenRect();
        const wxRect chart = frame->m_chart->GetScreenRect();
        EXPECT_GE(table.height, 60) << size.x;
        EXPECT_GE(chart.height, 60) << size.x;
        EXPECT_FALSE(table.Intersects(chart)) << size.x;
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
    EXPECT_EQ("pounds (lb)", frame->m_weightUnitChoice->GetStringSelection());
    EXPECT_EQ("CSV for Garmin Connect's import", frame->m_formatChoice->GetStringSelection());
    EXPECT_EQ(2u, frame->m_weightUnitChoice->GetCount());
    EXPECT_EQ("kilograms (kg)", frame->m_weightUnitChoice->GetString(1));
    EXPECT_EQ("FIT weight file", frame->m_formatChoice->GetString(1));
    EXPECT_TRUE(frame->ChosenOptions().weightUnit == WeightUnit::Pounds);
    EXPECT_TRUE(frame->ChosenOptions().format == OutputFormat::Csv);

    frame->m_weightUnitChoice->SetSelection(1);
    frame->m_formatChoice->SetSelection(1);
    frame->m_includeTimeCheck->SetValue(true);
    ProcessPendingAndIdle();
    const ConversionOptions chosen = frame->ChosenOptions();
    EXPECT_TRUE(chosen.weightUnit == WeightUnit::Kilograms);
    EXPECT_TRUE(chosen.format == OutputFormat::Fit);
    EXPECT_TRUE(chosen.includeTime);
}

TEST_F(MainFrameTest, ControlsCarryTheirLabelsAndBoldButtons)
{
    EXPECT_EQ("Quillory", frame->GetTitle());
    EXPECT_EQ("EXECUTE", frame->m_executeButton->GetLabel());
    EXPECT_EQ("QUIT", frame->m_quitButton->GetLabel());
    EXPECT_EQ(wxFONTWEIGHT_BOLD, frame->m_executeButton->GetFont().GetWeight());
    EXPECT_EQ(wxFONTWEIGHT_BOLD, frame->m_quitButton->GetFont().GetWeight());
    EXPECT_EQ(wxFONTWEIGHT_NORMAL, frame->m_keepFileTimeCheck->GetFont().GetWeight());
    EXPECT_EQ("Keep input file 'last modified' date and time", frame->m_keepFileTimeCheck->GetLabel());
    EXPECT_EQ("Include time in output files", frame->m_includeTimeCheck->GetLabel());
    EXPECT_EQ("Use current Input folder", frame->m_inputFolderButton->GetLabel());

    // Every control is wide enough for its label.
    for (wxWindow* control : std::initializer_list<wxWindow*>{
             frame->m_keepFileTimeCheck, frame->m_includeTimeCheck, frame->m_weightUnitChoice,
             frame->m_formatChoice, frame->m_inputFolderButton,
             frame->m_executeButton, frame->m_quitButton, frame->m_browseInButton})
    {
        EXPECT_GE(control->GetSize().GetWidth(), control->GetBestSize().GetWidth())
            << control->GetLabel();
    }
}
}

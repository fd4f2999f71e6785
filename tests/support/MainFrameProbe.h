#pragma once

// The tests' view of the main window's controls, for what only a control
// shows (its label, font, size, what it is enabled for) and for acting as
// a person does on one. What the person chose is read and set through
// MainFrame::Choices and ApplyChoices instead.

#include "ExternalOpener.h"
#include "MainFrame.h"

#include <memory>

struct MainFrameProbe
{
    explicit MainFrameProbe(MainFrame& frame) : frame(frame) {}

    wxPanel* Panel() const { return frame.m_panel; }
    wxStaticBox* InputBox() const { return frame.m_inputBox; }
    wxButton* BrowseIn() const { return frame.m_browseInButton; }
    wxStaticText* Found() const { return frame.m_foundText; }
    InputFileTable* Table() const { return frame.m_inputTable; }
    WeightChart* Chart() const { return frame.m_chart; }
    wxStaticText* ChartSummary() const { return frame.m_chartSummary; }
    wxStaticText* Failed() const { return frame.m_failedText; }
    wxButton* BrowseOut() const { return frame.m_browseOutButton; }
    wxTextCtrl* OutputFolderText() const { return frame.m_outputFolderText; }
    wxCheckBox* KeepFileTime() const { return frame.m_keepFileTimeCheck; }
    wxButton* InputFolderButton() const { return frame.m_inputFolderButton; }
    wxCheckBox* IncludeTime() const { return frame.m_includeTimeCheck; }
    wxChoice* UnitChoice() const { return frame.m_weightUnitChoice; }
    wxChoice* FormatChoice() const { return frame.m_formatChoice; }
    wxChoice* GroupingChoice() const { return frame.m_groupingChoice; }
    wxStaticText* UnitText() const { return frame.m_unitText; }
    wxDatePickerCtrl* FromDate() const { return frame.m_fromPicker; }
    wxDatePickerCtrl* ToDate() const { return frame.m_toPicker; }
    // What opens the output folder and Garmin Connect's page from now on.
    void SetOpener(std::unique_ptr<ExternalOpener> opener) const { frame.m_opener = std::move(opener); }
    wxButton* Execute() const { return frame.m_executeButton; }
    wxButton* Quit() const { return frame.m_quitButton; }
    // The About command, as its menu item gives it.
    void About() const
    {
        wxCommandEvent command(wxEVT_MENU);
        frame.OnAbout(command);
    }

    MainFrame& frame;
};

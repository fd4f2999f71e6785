#pragma once

#include "ConversionOptions.h"
#include "EnumChoice.h"
#include "BatchInput.h"
#include "ExportDiscovery.h"
#include "ExportUnit.h"
#include "WeightHistory.h"
#include "WindowChoices.h"

#include <wx/arrstr.h>
#include <wx/frame.h>

#include <memory>
#include <vector>

class ExternalOpener;
class InputFileTable;
struct FilePreview;
class PreviewLoader;
class RememberedChoices;
class WeightChart;
class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxDateEvent;
class wxDatePickerCtrl;
class wxPanel;
class wxSizer;
class wxStaticBox;
class wxStaticText;
class wxTextCtrl;

// The program's only window: the input files, with what a run will make
// of each and a chart of the weight they hold, the output folder, the
// options, and the EXECUTE and QUIT buttons.
class MainFrame : public wxFrame
{
public:
    MainFrame();
    ~MainFrame() override;

    // What the person has chosen, as the controls show it now.
    WindowChoices Choices() const;
    // Shows `choices` in the window: the folders, the options (the table
    // and the chart follow them) and, where it is on a screen, the place.
    void ApplyChoices(const WindowChoices& choices);

    // Takes `paths` (files, folders, zip archives) as the input selection,
    // as "Browse..." takes what is chosen in its chooser: the weight files
    // in them are listed and counted, and an empty Output Folder becomes
    // the folder that holds the first of them. A drop on the window.
    void ChooseInputs(const wxArrayString& paths);
    // The files, folders and archives chosen, in the run's order.
    const wxArrayString& ChosenInputs() const { return m_inputFiles; }

    // Restores what `choices` remembers into this window, and has it
    // remember this window's choices when it closes; `choices` must outlive
    // the window.
    void Remember(RememberedChoices* choices);

private:
    // The tests' view of the controls (tests/support/MainFrameProbe.h).
    friend struct MainFrameProbe;

    // The window's groups, top to bottom; each makes its controls and
    // returns its sizer.
    void CreateControls();
    wxSizer* CreateInputGroup();
    wxSizer* CreateChartColumn();
    wxSizer* CreateRangeRow();
    wxSizer* CreateOutputGroup();
    wxSizer* CreateOptionsRow();
    wxSizer* CreateButtons();
    // Bold captions and buttons; the controls inside the boxes keep the
    // normal font.
    void SetFonts();
    void FitToControls(wxSizer* frameSizer);

    ConversionOptions ChosenOptions() const;
    void ApplyPlace(const wxRect& place);

    void OnBrowseIn(wxCommandEvent& event);
    void OnBrowseOut(wxCommandEvent& event);
    void OnInputFolder(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnQuit(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnShow(wxShowEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnUpdateOK(wxUpdateUIEvent& event);
    // An option the table and the chart depend on changed.
    void OnPreviewChoice(wxCommandEvent& event);
    // A date of the range was chosen.
    void OnRangeDate(wxDateEvent& event);
    void OnSize(wxSizeEvent& event);

    // Searches the chosen inputs for their weight files.
    void FindWeightFiles();
    void ShowInputFiles();
    // Reads afresh what a run will make of the files found, with the
    // current options, filling the table and the chart as files are read.
    void StartPreview();
    void ShowFilePreview(std::size_t row, const FilePreview& preview);
    void PreviewDone();
    void ShowChartSummary();
    // The dates of the range not chosen show the history's first and last
    // date; without a history the fields are off.
    void FollowHistoryDates();
    void ForgetRange();
    // The table counts, and the chart shades, by the range chosen.
    void ShowRange();
    void ShowFailing();
    // The unit the weights are read in, above the table.
    void ShowUnit(const std::vector<BatchInput>& inputs);
    void ShowUnitNote(bool anyInput);
    // The unit as the preview's reading decided it.
    void TakeUnit(const ExportUnit& unit);

    // Sets where EXECUTE writes, and shows it in the Output Folder box.
    void SetOutputFolder(const wxString& folder);
    // The same, for a folder the person chose themselves.
    void ChooseOutputFolder(const wxString& folder);

    // Input files: the chooser, what was found, the table and the chart.
    wxPanel* m_panel = nullptr;
    wxStaticBox* m_inputBox = nullptr;
    wxButton* m_browseInButton = nullptr;
    // What each folder and archive chosen held, a line each.
    wxStaticText* m_foundText = nullptr;
    wxStaticText* m_unitText = nullptr;
    ExportUnit m_unit;
    wxBoxSizer* m_previewSizer = nullptr;
    InputFileTable* m_inputTable = nullptr;
    WeightChart* m_chart = nullptr;
    // The chart in words: what a screen reader reads, and everyone can.
    wxStaticText* m_chartSummary = nullptr;
    // The range of dates a run keeps: each end limits the run once it is
    // chosen, and shows the history's end until then.
    wxDatePickerCtrl* m_fromPicker = nullptr;
    wxDatePickerCtrl* m_toPicker = nullptr;
    bool m_fromChosen = false;
    bool m_toChosen = false;
    // How many files will fail, whether their rows are in sight or not.
    wxStaticText* m_failedText = nullptr;
    // The output folder.
    wxButton* m_browseOutButton = nullptr;
    wxTextCtrl* m_outputFolderText = nullptr;
    wxCheckBox* m_keepFileTimeCheck = nullptr;
    wxButton* m_inputFolderButton = nullptr;
    // The options.
    wxCheckBox* m_includeTimeCheck = nullptr;
    EnumChoice<WeightUnit>* m_weightUnitChoice = nullptr;
    EnumChoice<OutputFormat>* m_formatChoice = nullptr;
    EnumChoice<OutputGrouping>* m_groupingChoice = nullptr;
    wxButton* m_executeButton = nullptr;
    wxButton* m_quitButton = nullptr;

    // Where the input chooser opens: the folder of the last inputs chosen.
    wxString m_inputFolder;
    // Where EXECUTE writes; the Output Folder box shows it.
    wxString m_outputFolder;
    // The output folder was chosen with its "Browse..." (or remembered from
    // such a choice), not taken from the input.
    bool m_outputFolderChosen = false;
    // What the user chose: files, folders and zip archives.
    wxArrayString m_inputFiles;
    // The weight files found in them when they were chosen.
    ExportDiscovery m_found;

    std::unique_ptr<PreviewLoader> m_preview;
    WeightHistory m_history;
    int m_failing = 0;

    RememberedChoices* m_remembered = nullptr;
    // Opens the output folder and Garmin Connect's page after a run.
    std::unique_ptr<ExternalOpener> m_opener;

    wxDECLARE_EVENT_TABLE();
};

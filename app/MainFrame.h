#pragma once

#include "ConversionOptions.h"
#include "ExportDiscovery.h"
#include "WeightHistory.h"

#include <wx/arrstr.h>
#include <wx/frame.h>

#include <memory>

class InputFileTable;
struct FilePreview;
class PreviewLoader;
class RememberedChoices;
class WeightChart;
class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxPanel;
class wxStaticBox;
class wxStaticText;
class wxStdDialogButtonSizer;
class wxTextCtrl;

// The program's only window: the input files, with what a run will make
// of each and a chart of the weight they hold, the output folder, the two
// options, and the EXECUTE and QUIT buttons.
class MainFrame : public wxFrame
{
public:
    MainFrame();
    ~MainFrame() override;

    wxString m_inputFolder;
    wxPanel* m_panel = nullptr;
    wxButton* m_browseInButton = nullptr;
    wxStaticBox* m_inputBox = nullptr;
    // What each folder and archive chosen held, a line each.
    wxStaticText* m_foundText = nullptr;
    InputFileTable* m_inputTable = nullptr;
    WeightChart* m_chart = nullptr;
    // The chart in words: what a screen reader reads, and everyone can.
    wxStaticText* m_chartSummary = nullptr;
    // How many files will fail, whether their rows are in sight or not.
    wxStaticText* m_failedText = nullptr;
    wxButton* m_browseOutButton = nullptr;
    wxTextCtrl* m_outputFolderText = nullptr;
    wxCheckBox* m_keepFileTimeCheck = nullptr;
    wxButton* m_inputFolderButton = nullptr;
    wxCheckBox* m_includeTimeCheck = nullptr;
    wxChoice* m_weightUnitChoice = nullptr;
    wxChoice* m_formatChoice = nullptr;
    wxStdDialogButtonSizer* m_buttonSizer = nullptr;
    wxButton* m_executeButton = nullptr;
    wxButton* m_quitButton = nullptr;
    wxString m_outputFolder;
    // The output folder was chosen with its "Browse..." (or remembered from
    // such a choice), not taken from the input.
    bool m_outputFolderChosen = false;
    // What the user chose: files, folders and zip archives.
    wxArrayString m_inputFiles;
    // The weight files found in them when they were chosen.
    ExportDiscovery m_found;
    // The options as chosen, copied from the controls by their validators
    // (the two choices by their position, into ChosenOptions).
    ConversionOptions m_conversion;
    int m_weightUnitIndex = 0; // pounds, kilograms
    int m_formatIndex = 0;     // CSV, FIT
    ConversionOptions ChosenOptions() const;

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
    void OnSize(wxSizeEvent& event);
    void ShowInputFiles();
    // Reads afresh what a run will make of the files found, with the
    // current options, filling the table and the chart as files are read.
    void StartPreview();
    // True while files are still being read for the table and chart.
    bool IsPreviewReading() const;

    // Takes `paths` (files, folders, zip archives) as the input selection,
    // as "Browse..." takes what is chosen in its chooser: the weight files
    // in them are listed and counted, and an empty Output Folder becomes
    // the folder that holds the first of them. A drop on the window.
    void ChooseInputs(const wxArrayString& paths);
    // Searches the chosen inputs for their weight files.
    void FindWeightFiles();

    // Sets where EXECUTE writes, and shows it in the Output Folder box.
    void SetOutputFolder(const wxString& folder);
    // The same, for a folder the person chose themselves.
    void ChooseOutputFolder(const wxString& folder);

    // Restores what `choices` remembers into this window, and has it
    // remember this window's choices when it closes; `choices` must outlive
    // the window.
    void Remember(RememberedChoices* choices);

private:
    void CreateControls();
    void ShowFilePreview(std::size_t row, const FilePreview& preview);
    void PreviewDone();
    void ShowChartSummary();
    void ShowFailing();

    wxBoxSizer* m_previewSizer = nullptr;
    std::unique_ptr<PreviewLoader> m_preview;
    WeightHistory m_history;
    int m_failing = 0;

    RememberedChoices* m_remembered = nullptr;

    wxDECLARE_EVENT_TABLE();
};

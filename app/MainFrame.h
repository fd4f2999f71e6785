#pragma once

#include "ConversionOptions.h"
#include "ExportDiscovery.h"

#include <nlohmann/json_fwd.hpp>

#include <wx/arrstr.h>
#include <wx/frame.h>

class wxButton;
class wxCheckBox;
class wxFFile;
class wxPanel;
class wxStdDialogButtonSizer;
class wxTextCtrl;

// The program's only window: the input files, the output folder, the two
// options, and the EXECUTE and QUIT buttons.
class MainFrame : public wxFrame
{
public:
    MainFrame();

    wxString m_inputFolder;
    wxPanel* m_panel = nullptr;
    wxButton* m_browseInButton = nullptr;
    wxTextCtrl* m_inputFilesText = nullptr;
    wxButton* m_browseOutButton = nullptr;
    wxTextCtrl* m_outputFolderText = nullptr;
    wxCheckBox* m_keepFileTimeCheck = nullptr;
    wxButton* m_inputFolderButton = nullptr;
    wxCheckBox* m_includeTimeCheck = nullptr;
    wxStdDialogButtonSizer* m_buttonSizer = nullptr;
    wxButton* m_executeButton = nullptr;
    wxButton* m_quitButton = nullptr;
    wxString m_outputFolder;
    // What the user chose: files, folders and zip archives.
    wxArrayString m_inputFiles;
    // The weight files found in them when they were chosen.
    ExportDiscovery m_found;
    // The options as chosen, copied from the controls by their validators.
    ConversionOptions m_conversion;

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
    void ShowInputFiles();

    // Takes `paths` (files, folders, zip archives) as the input selection,
    // as "Browse..." takes what is chosen in its chooser: the weight files
    // in them are listed and counted, and an empty Output Folder becomes
    // the folder that holds the first of them. A drop on the window.
    void ChooseInputs(const wxArrayString& paths);
    // Searches the chosen inputs for their weight files.
    void FindWeightFiles();

    // Sets where EXECUTE writes, and shows it in the Output Folder box.
    void SetOutputFolder(const wxString& folder);

    // The CSV writing of a conversion, with this window's options
    // (MainFrameConversion.cpp).
    bool SaveCSVFile(wxString path, const nlohmann::ordered_json& doc);
    bool WriteWeightRecords(wxFFile& file, const nlohmann::ordered_json& doc);

private:
    void CreateControls();

    wxDECLARE_EVENT_TABLE();
};

#include "MainFrame.h"

#include "AboutDialog.h"
#include "BatchRun.h"
#include "ExternalOpener.h"
#include "FocusRestorer.h"
#include "ExportPreview.h"
#include "InputDropTarget.h"
#include "InputFileTable.h"
#include "MainApp.h"
#include "PreviewLoader.h"
#include "WeightChart.h"
#include "orvwxFileCommon.h"
#include "ProgramResources.h"
#include "RememberedChoices.h"
#include "WeighInTime.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/numformatter.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

#include <algorithm>

namespace
{
const long ID_BrowseIn = wxNewId();
const long ID_BrowseOut = wxNewId();
const long ID_InputFolder = wxNewId();
const long ID_InputFilesBox = wxNewId();
// The About command is an item of the Windows system menu, whose command
// ids must leave their four low bits to the system: the next multiple of
// 16 above a fresh id.
const long ID_AboutBase = wxNewId();
const long ID_About = (ID_AboutBase + 16) / 16 * 16;

// The space around the window's groups, and around a control in a group.
const int kGroupSpace = 10;
const int kControlSpace = 5;
const int kGroupFlags = wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM;

// A day number (WeighInTime::DaysFromCivil) as a date field holds it, at
// noon, which no change of the clock moves to another day.
wxDateTime DateOf(std::int64_t day)
{
    int year = 0;
    int month = 0;
    int dayOfMonth = 0;
    WeighInTime::CivilFromDays(day, year, month, dayOfMonth);
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(dayOfMonth), static_cast<wxDateTime::Month>(month - 1),
                      year, 12);
}

std::int64_t DayOf(const wxDateTime& date)
{
    return WeighInTime::DaysFromCivil(date.GetYear(), date.GetMonth() + 1, date.GetDay());
}
} // namespace

wxBEGIN_EVENT_TABLE(MainFrame, wxFrame)
    EVT_MENU(wxID_EXIT, MainFrame::OnQuit)
    EVT_MENU(ID_About, MainFrame::OnAbout)
    EVT_BUTTON(ID_BrowseIn, MainFrame::OnBrowseIn)
    EVT_BUTTON(ID_BrowseOut, MainFrame::OnBrowseOut)
    EVT_BUTTON(ID_InputFolder, MainFrame::OnInputFolder)
    EVT_BUTTON(wxID_OK, MainFrame::OnOK)
    EVT_BUTTON(wxID_CANCEL, MainFrame::OnQuit)
    EVT_UPDATE_UI(wxID_OK, MainFrame::OnUpdateOK)
    EVT_CLOSE(MainFrame::OnClose)
    EVT_CHAR_HOOK(MainFrame::OnCharHook)
    EVT_SHOW(MainFrame::OnShow)
    EVT_SIZE(MainFrame::OnSize)
#ifndef __WXMSW__
    EVT_CONTEXT_MENU(MainFrame::OnContextMenu)
#endif
wxEND_EVENT_TABLE()

// Resizable: the table and the chart take the room given.
static const long kFrameStyle = wxDEFAULT_FRAME_STYLE | wxCLIP_CHILDREN;

MainFrame::MainFrame()
    : m_preview(std::make_unique<PreviewLoader>(
          [this](std::size_t row, const FilePreview& preview) { ShowFilePreview(row, preview); },
          [this] { PreviewDone(); })),
      m_opener(std::make_unique<ExternalOpener>())
{
    const wxString programName = wxGetApp().m_programName;
    if (!Create(nullptr, wxID_ANY, programName, wxDefaultPosition, wxDefaultSize, kFrameStyle))
        return;

    CreateControls();
#ifdef __WXMSW__
    if (wxMenu* systemMenu = MSWGetSystemMenu())
    {
        systemMenu->AppendSeparator();
        systemMenu->Append(ID_About, wxString::Format(_("&About %s..."), programName));
    }
#endif
    InputDropTarget::SetOnAll(*this, *this);
    SetIcon(ProgramResources::LoadIcon("programicon"));
    SetTitle(programName);
}

// The reading for the preview ends before the controls it fills go.
MainFrame::~MainFrame()
{
    m_preview.reset();
}

void MainFrame::CreateControls()
{
    m_panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    wxBoxSizer* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(m_panel, 1, wxALL | wxEXPAND, 0);
    wxBoxSizer* panelSizer = new wxBoxSizer(wxVERTICAL);
    wxBoxSizer* contentSizer = new wxBoxSizer(wxVERTICAL);
    panelSizer->Add(contentSizer, 1, wxALL | wxEXPAND, kGroupSpace);

    contentSizer->Add(CreateInputGroup(), 1, kGroupFlags, kGroupSpace);
    contentSizer->Add(CreateOutputGroup(), 0, kGroupFlags, kGroupSpace);
    contentSizer->Add(CreateOptionsRow(), 0, kGroupFlags, kGroupSpace);
    contentSizer->Add(CreateButtons(), 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, kGroupSpace);
    SetFonts();

    m_chart->SetHistory(m_history, UnitSymbol(m_unit.Unit()));
    ShowChartSummary();
    m_panel->SetSizer(panelSizer);
    FitToControls(frameSizer);
}

// Input files: the chooser and what was found, then a table of the files
// and the chart of their weigh-ins, side by side where the window is wide.
wxSizer* MainFrame::CreateInputGroup()
{
    m_inputBox = new wxStaticBox(m_panel, ID_InputFilesBox, _("Input Files:"));
    wxStaticBoxSizer* inputSizer = new wxStaticBoxSizer(m_inputBox, wxVERTICAL);
    wxBoxSizer* browseRow = new wxBoxSizer(wxHORIZONTAL);
    m_browseInButton = new wxButton(m_inputBox, ID_BrowseIn, _("Browse..."));
    browseRow->Add(m_browseInButton, 0, wxALL, kControlSpace);
    m_foundText = new wxStaticText(m_inputBox, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                   wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_MIDDLE);
    browseRow->Add(m_foundText, 1, wxALL | wxALIGN_CENTER_VERTICAL, kControlSpace);
    inputSizer->Add(browseRow, 0, wxEXPAND, 0);
    // The unit the weights are read in, and any doubt about it: above the
    // table, on lines of its own, never cut off.
    m_unitText = new wxStaticText(m_inputBox, wxID_ANY, wxEmptyString);
    inputSizer->Add(m_unitText, 0, wxLEFT | wxRIGHT | wxEXPAND, kControlSpace);
    m_unitText->Hide();

    m_previewSizer = new wxBoxSizer(wxVERTICAL);
    inputSizer->Add(m_previewSizer, 1, wxEXPAND, 0);
    m_inputTable = new InputFileTable(m_inputBox);
    // However small the window, the table shows a few rows and the chart
    // its line.
    m_inputTable->SetMinSize(FromDIP(wxSize(-1, 90)));
    m_previewSizer->Add(m_inputTable, 1, wxALL | wxEXPAND, kControlSpace);
    m_previewSizer->Add(CreateChartColumn(), 1, wxALL | wxEXPAND, kControlSpace);

    m_failedText = new wxStaticText(m_inputBox, wxID_ANY, wxEmptyString);
    m_failedText->SetForegroundColour(wxColour(0xB0, 0x00, 0x20));
    inputSizer->Add(m_failedText, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, kControlSpace);
    return inputSizer;
}

// The chart, and what is said under it.
wxSizer* MainFrame::CreateChartColumn()
{
    wxBoxSizer* chartColumn = new wxBoxSizer(wxVERTICAL);
    m_chart = new WeightChart(m_inputBox);
    m_chart->SetMinSize(FromDIP(wxSize(-1, 80)));
    chartColumn->Add(m_chart, 1, wxEXPAND, 0);
    m_chartSummary = new wxStaticText(m_inputBox, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                      wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
    chartColumn->Add(m_chartSummary, 0, wxTOP | wxEXPAND, 4);
    chartColumn->Add(CreateRangeRow(), 0, wxTOP | wxEXPAND, kControlSpace);
    return chartColumn;
}

// The two dates of the range, under the chart that shades what lies
// outside it.
wxSizer* MainFrame::CreateRangeRow()
{
    wxBoxSizer* rangeRow = new wxBoxSizer(wxHORIZONTAL);
    const long style = wxDP_DROPDOWN | wxDP_SHOWCENTURY;
    m_fromPicker = new wxDatePickerCtrl(m_inputBox, wxID_ANY, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize, style);
    m_toPicker = new wxDatePickerCtrl(m_inputBox, wxID_ANY, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize, style);
    // TRANSLATORS: followed by a date field, "to" and another one: the
    // dates of the weigh-ins a run converts.
    rangeRow->Add(new wxStaticText(m_inputBox, wxID_ANY, _("Convert the weigh-ins from")), 0,
                  wxRIGHT | wxALIGN_CENTER_VERTICAL, kControlSpace);
    rangeRow->Add(m_fromPicker, 0, wxALIGN_CENTER_VERTICAL);
    // TRANSLATORS: between the two date fields of the range.
    rangeRow->Add(new wxStaticText(m_inputBox, wxID_ANY, _("to")), 0,
                  wxLEFT | wxRIGHT | wxALIGN_CENTER_VERTICAL, kControlSpace);
    rangeRow->Add(m_toPicker, 0, wxALIGN_CENTER_VERTICAL);
    for (wxDatePickerCtrl* picker : {m_fromPicker, m_toPicker})
    {
        picker->Bind(wxEVT_DATE_CHANGED, &MainFrame::OnRangeDate, this);
        picker->Disable();
        // The system's own control measures its date tightly: a little
        // room, so that no digit of a longer date is cut off.
        picker->SetMinSize(wxSize(picker->GetBestSize().x + FromDIP(12), -1));
    }
    return rangeRow;
}

// The output folder and the keep-time option.
wxSizer* MainFrame::CreateOutputGroup()
{
    wxStaticBox* outputBox = new wxStaticBox(m_panel, wxID_ANY, _("Output Folder:"));
    wxStaticBoxSizer* outputSizer = new wxStaticBoxSizer(outputBox, wxVERTICAL);
    wxBoxSizer* folderRow = new wxBoxSizer(wxHORIZONTAL);
    m_browseOutButton = new wxButton(outputBox, ID_BrowseOut, _("Browse..."));
    folderRow->Add(m_browseOutButton, 0, wxALL, kControlSpace);
    // Shows where EXECUTE writes; only the buttons change it.
    m_outputFolderText = new wxTextCtrl(outputBox, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                        wxTE_READONLY);
    folderRow->Add(m_outputFolderText, 1, wxALL | wxEXPAND, kControlSpace);
    outputSizer->Add(folderRow, 1, wxEXPAND, 0);

    wxBoxSizer* optionRow = new wxBoxSizer(wxHORIZONTAL);
    m_keepFileTimeCheck = new wxCheckBox(outputBox, wxID_ANY, _("Keep input file 'last modified' date and time"));
    optionRow->Add(m_keepFileTimeCheck, 1, wxALL | wxALIGN_CENTER_VERTICAL, kGroupSpace);
    m_inputFolderButton = new wxButton(outputBox, ID_InputFolder, _("Use current Input folder"));
    optionRow->Add(m_inputFolderButton, 0, wxALL, kControlSpace);
    outputSizer->Add(optionRow, 0, wxEXPAND, kControlSpace);
    return outputSizer;
}

// The include-time option, and the unit of the export's weights and the
// kind of output file: two groups in a row, leaving the height to the
// table and the chart. Every option here changes the weigh-ins a file
// gives or the weights shown: the table and the chart follow them.
wxSizer* MainFrame::CreateOptionsRow()
{
    wxStaticBox* timeBox = new wxStaticBox(m_panel, wxID_ANY, _("Time test:"));
    wxStaticBoxSizer* timeSizer = new wxStaticBoxSizer(timeBox, wxVERTICAL);
    m_includeTimeCheck = new wxCheckBox(timeBox, wxID_ANY, _("Include time in output files"));
    m_includeTimeCheck->Bind(wxEVT_CHECKBOX, &MainFrame::OnPreviewChoice, this);
    timeSizer->Add(m_includeTimeCheck, 0, wxALL, kGroupSpace);

    wxStaticBox* garminBox = new wxStaticBox(m_panel, wxID_ANY, _("Weights and files:"));
    wxStaticBoxSizer* garminSizer = new wxStaticBoxSizer(garminBox, wxVERTICAL);
    // A label and its list on each line; a new choice is one more line.
    wxFlexGridSizer* choiceGrid = new wxFlexGridSizer(2, kControlSpace, kGroupSpace);
    choiceGrid->AddGrowableCol(1);
    const auto addLine = [&](const wxString& label, wxChoice* choice) {
        choiceGrid->Add(new wxStaticText(garminBox, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        choiceGrid->Add(choice, 0, wxALIGN_CENTER_VERTICAL);
        choice->Bind(wxEVT_CHOICE, &MainFrame::OnPreviewChoice, this);
    };
    m_weightUnitChoice = new EnumChoice<WeightUnit>(garminBox, {{WeightUnit::Automatic, _("automatic (from their BMI)")},
                                                                {WeightUnit::Pounds, _("pounds (lb)")},
                                                                {WeightUnit::Kilograms, _("kilograms (kg)")}});
    addLine(_("Weights in the export are in"), m_weightUnitChoice);
    m_formatChoice = new EnumChoice<OutputFormat>(
        garminBox, {{OutputFormat::Csv, _("CSV for Garmin Connect's import")}, {OutputFormat::Fit, _("FIT weight file")}});
    addLine(_("Output files"), m_formatChoice);
    m_groupingChoice = new EnumChoice<OutputGrouping>(
        garminBox, {{OutputGrouping::PerFile, _("weight file found")}, {OutputGrouping::PerYear, _("year")}});
    addLine(_("One output file for each"), m_groupingChoice);
    garminSizer->Add(choiceGrid, 0, wxALL | wxEXPAND, kGroupSpace);

    wxBoxSizer* optionsRow = new wxBoxSizer(wxHORIZONTAL);
    optionsRow->Add(timeSizer, 0, wxEXPAND | wxRIGHT, kGroupSpace);
    optionsRow->Add(garminSizer, 1, wxEXPAND);
    return optionsRow;
}

// EXECUTE and QUIT, in the platform's order for OK and Cancel.
wxSizer* MainFrame::CreateButtons()
{
    wxStdDialogButtonSizer* buttonSizer = new wxStdDialogButtonSizer();
    m_executeButton = new wxButton(m_panel, wxID_OK, _("EXECUTE"));
    buttonSizer->AddButton(m_executeButton);
    m_quitButton = new wxButton(m_panel, wxID_CANCEL, _("QUIT"));
    buttonSizer->AddButton(m_quitButton);
    buttonSizer->Realize();
    return buttonSizer;
}

// Set before the layout is computed so that the wider bold text is
// measured and nothing is cut off.
void MainFrame::SetFonts()
{
    const wxFont buttonFont = m_executeButton->GetFont().MakeBold();
    m_executeButton->SetFont(buttonFont);
    m_quitButton->SetFont(buttonFont);
    const wxFont captionFont = m_inputBox->GetFont().MakeBold();
    for (wxWindow* child : m_panel->GetChildren())
    {
        wxStaticBox* box = wxDynamicCast(child, wxStaticBox);
        if (!box)
            continue;
        box->SetFont(captionFont);
        // A box passes its font on to the controls inside it.
        for (wxWindow* control : box->GetChildren())
            control->SetFont(m_panel->GetFont());
    }
}

// No smaller than every control needs; centred at its usual size.
void MainFrame::FitToControls(wxSizer* frameSizer)
{
    SetSizer(frameSizer);
    SetMinClientSize(frameSizer->GetMinSize());
    SetSize(FromDIP(wxSize(800, 720)));
    Layout();
    Centre(wxBOTH);
}

// The chart goes beside the table where the window is wide enough for
// both, under it otherwise.
void MainFrame::OnSize(wxSizeEvent& event)
{
    const int orientation = GetClientSize().x >= FromDIP(1200) ? wxHORIZONTAL : wxVERTICAL;
    if (m_previewSizer && m_previewSizer->GetOrientation() != orientation)
        m_previewSizer->SetOrientation(orientation);
    event.Skip();
    // Once the table has its new size.
    CallAfter([this] { m_inputTable->FitColumns(); });
}

void MainFrame::OnPreviewChoice(wxCommandEvent& event)
{
    StartPreview();
    event.Skip();
}

// The whole history is read, whatever the range: the chart shows it all
// and shades what the range leaves out, and the table counts what is in it
// (FileDays), so that a change of the range needs no new reading.
void MainFrame::StartPreview()
{
    ConversionOptions whole = ChosenOptions();
    whole.fromDay.reset();
    whole.toDay.reset();
    const ExportPreview preview(m_found, whole);
    m_inputTable->ShowFiles(preview.Inputs());
    ShowUnit(preview.Inputs());
    m_failing = 0;
    ShowFailing();
    m_history.Clear();
    m_chart->SetHistory(m_history, UnitSymbol(m_unit.Unit()));
    FollowHistoryDates();
    ShowRange();
    if (preview.Inputs().empty())
    {
        m_preview->Stop();
        m_chart->SetEmptyText(m_inputFiles.IsEmpty() ? _("Choose your export (from Fitbit or Google Takeout, or the Health app's \"Export All Health Data\"): the weight of every weigh-in found is drawn here.")
                                                     : _("No weight files were found in what was chosen."));
        ShowChartSummary();
        return;
    }
    m_chart->SetEmptyText(_("Reading the weight files..."));
    ShowChartSummary();
    m_preview->Start(preview);
}

void MainFrame::ShowFilePreview(std::size_t row, const FilePreview& preview)
{
    TakeUnit(preview.unit);
    m_inputTable->ShowPreview(row, preview);
    if (preview.fails)
    {
        ++m_failing;
        ShowFailing();
    }
    if (preview.fails || preview.weighIns.empty())
        return;
    m_history.Add(preview.weighIns);
    m_chart->SetHistory(m_history, UnitSymbol(m_unit.Unit()));
    FollowHistoryDates();
    ShowChartSummary();
}

// The reading decides the unit as the run will, with what the window could
// not know before (an Apple Health export's records): what it says stands.
void MainFrame::TakeUnit(const ExportUnit& unit)
{
    if (unit == m_unit)
        return;
    m_unit = unit;
    ShowUnitNote(m_inputTable->GetItemCount() > 0);
    m_chart->SetHistory(m_history, UnitSymbol(m_unit.Unit()));
}

void MainFrame::FollowHistoryDates()
{
    const std::vector<PreviewWeighIn>& weighIns = m_history.WeighIns();
    for (wxDatePickerCtrl* picker : {m_fromPicker, m_toPicker})
        picker->Enable(!weighIns.empty());
    if (weighIns.empty())
        return;
    if (!m_fromChosen)
        m_fromPicker->SetValue(DateOf(weighIns.front().Local().Days()));
    if (!m_toChosen)
        m_toPicker->SetValue(DateOf(weighIns.back().Local().Days()));
}

// A range belongs to the files it was chosen for: files chosen anew start
// with their whole history (EXECUTE, which searches the same ones again,
// keeps it).
void MainFrame::ForgetRange()
{
    m_fromChosen = false;
    m_toChosen = false;
}

// A range that would end before it starts takes the date just chosen as
// its other end too.
void MainFrame::OnRangeDate(wxDateEvent& event)
{
    const bool from = event.GetEventObject() == m_fromPicker;
    wxDatePickerCtrl* changed = from ? m_fromPicker : m_toPicker;
    wxDatePickerCtrl* other = from ? m_toPicker : m_fromPicker;
    bool& otherChosen = from ? m_toChosen : m_fromChosen;
    (from ? m_fromChosen : m_toChosen) = true;
    // A date chosen past the other end moves that end along with it.
    if (DayOf(m_fromPicker->GetValue()) > DayOf(m_toPicker->GetValue()))
    {
        other->SetValue(changed->GetValue());
        otherChosen = true;
    }
    ShowRange();
}

void MainFrame::ShowRange()
{
    const ConversionOptions options = ChosenOptions();
    m_inputTable->ShowRange(options);
    m_chart->SetRange(options);
}

// Decided as the run decides it (the preview's reading decides it the
// same way), here so that the window can say it before the files are read.
void MainFrame::ShowUnit(const std::vector<BatchInput>& inputs)
{
    std::vector<ExportFile> files;
    for (const BatchInput& input : inputs)
        files.push_back(input.file);
    m_unit = ExportUnit::Decide(files, ChosenOptions().weightUnit);
    ShowUnitNote(!inputs.empty());
}

void MainFrame::ShowUnitNote(bool anyInput)
{
    wxString text;
    if (anyInput)
    {
        text = m_unit.Note(wxString::Format("\"%s\"", _("Weights in the export are in")));
        if (!m_unit.Warning().empty())
            text << "\n" << m_unit.Warning();
    }
    m_unitText->SetLabel(text);
    m_unitText->SetForegroundColour(m_unit.Warning().empty() ? GetForegroundColour() : wxColour(0xB0, 0x00, 0x20));
    m_unitText->Wrap(std::max(FromDIP(200), m_inputBox->GetClientSize().x - 2 * FromDIP(kControlSpace)));
    m_unitText->Show(!text.empty());
    m_panel->Layout();
}

// Said under the table, whether the row is in sight or not.
void MainFrame::ShowFailing()
{
    m_failedText->SetLabel(m_failing == 0 ? wxString()
                                          : wxString::Format(wxPLURAL("%s file will not be converted: see its state "
                                                                      "in the table.",
                                                                      "%s files will not be converted: see their state "
                                                                      "in the table.",
                                                                      m_failing),
                                                             wxNumberFormatter::ToString(static_cast<long>(m_failing))));
    m_failedText->Show(m_failing > 0);
    m_panel->Layout();
}

void MainFrame::PreviewDone()
{
    if (m_history.WeighIns().empty())
        m_chart->SetEmptyText(_("Not one weigh-in will be written from these files."));
    ShowChartSummary();
}

void MainFrame::ShowChartSummary()
{
    m_chartSummary->SetLabel(m_history.WeighIns().empty() ? wxString() : m_chart->Description());
}

void MainFrame::OnQuit(wxCommandEvent& WXUNUSED(event))
{
    Close(false);
}

// Default processing destroys the frame, which ends the program.
void MainFrame::OnClose(wxCloseEvent& event)
{
    if (m_remembered)
        m_remembered->Save(Choices());
    event.Skip();
}

void MainFrame::Remember(RememberedChoices* choices)
{
    m_remembered = choices;
    if (choices)
        ApplyChoices(choices->Read(Choices()));
}

void MainFrame::OnShow(wxShowEvent& event)
{
    if (event.IsShown())
    {
        Raise();
        Refresh(true);
    }
    event.Skip();
}

// Escape quits, but only when no modal dialog has disabled the frame. The
// quit command is posted so that it runs after the key event is finished.
void MainFrame::OnCharHook(wxKeyEvent& event)
{
    if (IsEnabled() && event.GetKeyCode() == WXK_ESCAPE)
    {
        wxCommandEvent quit(wxEVT_MENU, wxID_EXIT);
        AddPendingEvent(quit);
        return;
    }
#ifndef __WXMSW__
    // Without a window system menu, F1 gives the About command.
    if (IsEnabled() && event.GetKeyCode() == WXK_F1)
    {
        wxCommandEvent about(wxEVT_MENU, ID_About);
        AddPendingEvent(about);
        return;
    }
#endif
    event.Skip();
}

void MainFrame::OnAbout(wxCommandEvent& WXUNUSED(event))
{
    FocusRestorer focus(this, m_executeButton);
    const MainApp& app = wxGetApp();
    AboutDialog about(this, app.m_programName, app.m_programTitle, app.m_copyrightLine, app.m_licenceLine,
                      app.m_buildNote, app.m_extraNote);
    about.ShowModal();
}

// Without a window system menu, a right click on the window offers the
// About command. The text controls keep their own editing menu.
void MainFrame::OnContextMenu(wxContextMenuEvent& event)
{
    if (wxDynamicCast(event.GetEventObject(), wxTextCtrl) || wxDynamicCast(event.GetEventObject(), wxDataViewCtrl))
    {
        event.Skip();
        return;
    }
    wxMenu menu;
    menu.Append(ID_About, wxString::Format(_("&About %s..."), wxGetApp().m_programName));
    PopupMenu(&menu);
}

void MainFrame::OnUpdateOK(wxUpdateUIEvent& WXUNUSED(event))
{
    m_executeButton->Enable(!m_outputFolder.IsEmpty() && !m_found.WeightFiles().empty());
}

void MainFrame::OnBrowseIn(wxCommandEvent& WXUNUSED(event))
{
    FocusRestorer focus(this, m_browseInButton);
    // The previous selection is gone, whatever the user does in the chooser.
    m_inputFiles.Clear();
    ForgetRange();
    m_found = ExportDiscovery();
    m_foundText->SetLabel(wxEmptyString);
    StartPreview();

    if (m_inputFolder.IsEmpty())
        m_inputFolder = wxFileName::GetCwd();
    m_inputFolder = orvFileCommon::GetStartFolder(m_inputFolder);
    const int result = orvFileCommon::ChooseMultipleInFiles(
        this,
        _("Weight Files and Zip Archives (*.json;*.csv;*.xml;*.zip)") + "|*.json;*.csv;*.xml;*.zip|" +
            _("Fitbit Weight Files (*.json)") + "|*.json|" + _("Google Health Weight Files (*.csv)") + "|*.csv|" +
            _("Apple Health Exports (export.zip, export.xml)") + "|export.zip;export.xml|" +
            _("Zip Archives (*.zip)") + "|*.zip|" + _("All Files (*.*)") + "|*.*",
        m_inputFolder, m_inputFiles, _("Select Weight Files or Zip Archives..."), _("Select Files"));
    FindWeightFiles();
    if (result == wxID_OK && m_outputFolder.IsEmpty())
        SetOutputFolder(m_inputFolder);
    ShowInputFiles();
}

void MainFrame::ChooseInputs(const wxArrayString& paths)
{
    m_inputFiles = paths;
    ForgetRange();
    // The order the chooser gives them in, which is the run's.
    std::stable_sort(m_inputFiles.begin(), m_inputFiles.end(), orvFileCommon::NameOrder);
    FindWeightFiles();
    if (!paths.IsEmpty())
    {
        // The folder of the first one named, as quillory-cli takes it.
        m_inputFolder = ExportDiscovery::HoldingFolder(paths[0]);
        if (m_outputFolder.IsEmpty())
            SetOutputFolder(m_inputFolder);
    }
    ShowInputFiles();
}

// Problems met (a damaged archive) are logged, naming what they concern.
void MainFrame::FindWeightFiles()
{

    m_found = ExportDiscovery();
    for (const wxString& path : m_inputFiles)
        m_found.Add(path);
}

// Says what each folder and archive held, then lists the weight files, one
// a line, each named so that a person can tell where it came from; the
// group's caption counts them.
void MainFrame::ShowInputFiles()
{
    wxString found;
    for (const ExportDiscovery::ContainerCount& container : m_found.Containers())
    {
        wxString line = container.Describe();
        line.Replace("\n", " ");
        found << (found.empty() ? "" : "\n") << line;
    }
    // Said before anything runs: EXECUTE stays off.
    if (!m_inputFiles.IsEmpty() && m_found.WeightFiles().empty())
        found << (found.empty() ? "" : "\n") << _("Nothing to convert: no weight file that can be read.");
    m_foundText->SetLabel(found);
    m_foundText->Show(!found.empty());
    StartPreview();
    m_panel->Layout();

    if (m_inputFiles.IsEmpty())
    {
        m_inputBox->SetLabel(_("Input Files:"));
        return;
    }
    const int count = static_cast<int>(m_found.WeightFiles().size());
    // TRANSLATORS: both forms are the same in English.
    m_inputBox->SetLabel(wxString::Format(wxPLURAL("Input Files: (%s selected)", "Input Files: (%s selected)", count),
                                          wxNumberFormatter::ToString(static_cast<long>(count))));
}

// The chooser starts in the output folder, else the input folder, else the
// current folder; one deleted since gives way to its nearest existing
// parent. Cancel leaves the output folder as it was.
void MainFrame::OnBrowseOut(wxCommandEvent& WXUNUSED(event))
{
    FocusRestorer focus(this, m_browseOutButton);
    wxString folder = m_outputFolder;
    if (folder.IsEmpty())
        folder = m_inputFolder;
    if (folder.IsEmpty())
        folder = wxFileName::GetCwd();
    folder = orvFileCommon::GetStartFolder(folder);

    if (orvFileCommon::ChooseFolder(this, folder, _("Choose CSV Output Folder...")) == wxID_OK)
        ChooseOutputFolder(folder);
}

// The folder of the chosen files (of the first one named, as the selection
// gave it), exactly: if it is gone, the run says so rather than writing
// somewhere else.
void MainFrame::OnInputFolder(wxCommandEvent& WXUNUSED(event))
{
    if (m_inputFiles.IsEmpty())
        return;
    SetOutputFolder(m_inputFolder);
    m_outputFolderChosen = false;
}

void MainFrame::SetOutputFolder(const wxString& folder)
{
    m_outputFolder = folder;
    m_outputFolderText->ChangeValue(folder);
}

void MainFrame::ChooseOutputFolder(const wxString& folder)
{
    SetOutputFolder(folder);
    m_outputFolderChosen = true;
}

// Read from the controls when a handler needs them: nothing is copied
// from the controls in between.
ConversionOptions MainFrame::ChosenOptions() const
{
    ConversionOptions options;
    options.includeTime = m_includeTimeCheck->GetValue();
    options.keepFileTime = m_keepFileTimeCheck->GetValue();
    options.weightUnit = m_weightUnitChoice->GetValue();
    options.format = m_formatChoice->GetValue();
    options.grouping = m_groupingChoice->GetValue();
    if (m_fromChosen)
        options.fromDay = DayOf(m_fromPicker->GetValue());
    if (m_toChosen)
        options.toDay = DayOf(m_toPicker->GetValue());
    return options;
}

WindowChoices MainFrame::Choices() const
{
    WindowChoices choices;
    choices.inputFolder = m_inputFolder;
    choices.outputFolder = m_outputFolder;
    choices.outputFolderChosen = m_outputFolderChosen;
    choices.conversion = ChosenOptions();
    // Minimized or maximized, the window has no place of its own to keep.
    if (!IsIconized() && !IsMaximized())
        choices.place = GetRect();
    return choices;
}

void MainFrame::ApplyChoices(const WindowChoices& choices)
{
    m_inputFolder = choices.inputFolder;
    SetOutputFolder(choices.outputFolder);
    m_outputFolderChosen = choices.outputFolderChosen;
    const ConversionOptions& options = choices.conversion;
    m_includeTimeCheck->SetValue(options.includeTime);
    m_keepFileTimeCheck->SetValue(options.keepFileTime);
    m_weightUnitChoice->SetValue(options.weightUnit);
    m_formatChoice->SetValue(options.format);
    m_groupingChoice->SetValue(options.grouping);
    m_fromChosen = options.fromDay.has_value();
    if (m_fromChosen)
        m_fromPicker->SetValue(DateOf(*options.fromDay));
    m_toChosen = options.toDay.has_value();
    if (m_toChosen)
        m_toPicker->SetValue(DateOf(*options.toDay));
    StartPreview();
    ApplyPlace(choices.place);
}

// The size if the window can take it and it fits on the screen, else the
// window's own; the place if the window's title bar is then on a screen,
// where the person can grab it.
void MainFrame::ApplyPlace(const wxRect& wanted)
{
    if (wanted.IsEmpty())
        return;
    wxRect place(wanted.GetPosition(), GetSize());
    const wxSize smallest = GetMinSize();
    if (HasFlag(wxRESIZE_BORDER) && wanted.width >= smallest.x && wanted.height >= smallest.y)
        place.SetSize(wanted.GetSize());
    const wxPoint titleBar(place.x + place.width / 2, place.y + 10);
    const int display = wxDisplay::GetFromPoint(titleBar);
    if (display == wxNOT_FOUND)
        return;
    const wxRect screen = wxDisplay(display).GetClientArea();
    if (place.width > screen.width || place.height > screen.height)
        place.SetSize(GetSize());
    if (!screen.Contains(wxPoint(place.x + place.width / 2, place.y + 10)))
        return;
    SetSize(place);
}

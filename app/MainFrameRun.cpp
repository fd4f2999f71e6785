// The batch run behind EXECUTE: every chosen file is converted into the
// output folder, with the user deciding what happens to outputs that exist.

#include "MainApp.h"
#include "MainFrame.h"
#include "ProgramResources.h"
#include "WeightFileConverter.h"
#include "orvwxFileCommon.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/progdlg.h>
#include <wx/utils.h>

void MainFrame::OnOK(wxCommandEvent& WXUNUSED(event))
{
    TransferDataFromWindow();
    wxBeginBusyCursor(&wxGetApp().m_busyCursor);

    const int total = static_cast<int>(m_inputFiles.GetCount());
    // Application-modal: nothing else can be started while the run goes on.
    wxGenericProgressDialog progress("Progress", "Processing, please wait ...", total, this,
                                     wxPD_CAN_ABORT | wxPD_APP_MODAL | wxPD_ELAPSED_TIME |
                                         wxPD_ESTIMATED_TIME | wxPD_REMAINING_TIME);
    progress.SetIcon(ProgramResources::LoadIcon("programicon"));

    int converted = 0;
    int decision = wxID_YES;
    bool applyToAll = false;
    for (int step = 0; step < total; ++step)
    {
        // Cancel is noticed here and acted on once the current file is done.
        progress.Update(step, wxEmptyString);
        if (ConvertInputFile(m_inputFiles[step], total, decision, applyToAll))
            ++converted;
        if (progress.WasCancelled())
            break;
    }

    progress.Close(false);
    wxEndBusyCursor();
    // The run's errors are shown first, the summary after the handler returns.
    wxLog::FlushActive();
    wxLogMessage("Converted %i out of %i files.\n", converted, total);
    wxBell();
}

// Settles with the user what happens to an existing output, then converts
// one file. `decision` and `applyToAll` carry an answer given for all
// remaining files from one file to the next.
bool MainFrame::ConvertInputFile(const wxString& inputPath, int total, int& decision, bool& applyToAll)
{
    wxFileName output = WeightFileConverter::OutputFileNameFor(inputPath, m_outputFolder);
    if (!applyToAll)
    {
        decision = wxID_YES;
        if (output.FileExists())
        {
            if (!orvFileCommon::CanWriteFile(output))
                return false;
            wxEndBusyCursor();
            decision = orvFileCommon::OverwritePrompt(this, output.GetFullPath(), total >= 2 ? &applyToAll : nullptr);
            wxBeginBusyCursor(&wxGetApp().m_busyCursor);
        }
    }

    if (decision == wxID_DUPLICATE)
    {
        if (!WeightFileConverter::UseNumberedName(output))
            return false;
    }
    else if (decision != wxID_YES)
    {
        return false; // Don't Save
    }
    return WeightFileConverter::ConvertFile(inputPath, output.GetFullPath(), m_includeTime, m_keepFileTime);
}

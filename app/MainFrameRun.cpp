// The batch run behind EXECUTE: the weight files in what was chosen,
// converted into the output folder by the shared batch run, with the
// window's dialogs.

#include "BatchRun.h"
#include "FocusRestorer.h"
#include "MainFrame.h"
#include "RunDialogs.h"
#include "RunEndDialog.h"

#include <wx/button.h>
#include <wx/log.h>
#include <wx/utils.h>

void MainFrame::OnOK(wxCommandEvent& WXUNUSED(event))
{
    FocusRestorer focus(this, m_executeButton);
    // Searched again: what the folders and archives hold now is converted,
    // and listed.
    FindWeightFiles();
    ShowInputFiles();
    if (m_found.WeightFiles().empty())
        return; // the list says why; EXECUTE is off at the next update

    wxString summary;
    wxString outputFolder;
    int written = 0;
    {
        RunDialogs dialogs(this, static_cast<int>(m_found.WeightFiles().size()));
        BatchRun run(m_found, {m_outputFolder, ChosenOptions()}, dialogs);
        // An Apple Health export is read while the unit is decided: the
        // progress box shows how far, and its Cancel stops the run there.
        run.SetProgress(&dialogs);
        // Shown above the table too; said again with the run's problems.
        const ExportUnit& unit = run.DecideUnit();
        if (!unit.Warning().empty())
            wxLogWarning("%s", unit.Warning());
        run.Run();
        summary = run.Summary();
        written = run.Written();
        outputFolder = run.OutputFolder();
    }
    // The run's errors are shown first, then the summary: with the way to
    // the files and into Garmin Connect when files were written.
    wxLog::FlushActive();
    wxBell();
    if (written == 0)
    {
        wxLogMessage("%s", summary);
        return;
    }
    RunEndDialog end(this, summary, outputFolder, *m_opener);
    end.ShowModal();
}

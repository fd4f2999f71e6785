#pragma once

#include <wx/dialog.h>

class ExternalOpener;

// The end of a run that wrote files: the run's summary (how many files,
// where, the unit to choose at the import) and the way into Garmin
// Connect: "Show Files" opens the output folder in the file manager,
// "Open Garmin Connect" its Import Data page in the browser. Both leave
// the message open, so that a person can do one and then the other; OK
// closes it.
class RunEndDialog : public wxDialog
{
public:
    RunEndDialog(wxWindow* parent, const wxString& summary, const wxString& outputFolder, ExternalOpener& opener);

    // The summary as the run gave it.
    const wxString& Message() const { return m_summary; }

    static const int ID_ShowFiles;
    static const int ID_OpenGarminConnect;

private:
    wxString m_summary;
    wxString m_outputFolder;
    ExternalOpener& m_opener;
};

#include "RunDialogs.h"

#include "MainApp.h"
#include "ProgramResources.h"
#include "orvwxFileCommon.h"

#include <wx/translation.h>
#include <wx/utils.h>

// Application-modal: nothing else can be started while the run goes on.
RunDialogs::RunDialogs(wxWindow* parent, int total)
    : m_parent(parent),
      m_progress(_("Progress"), _("Processing, please wait ..."), total, parent,
                 wxPD_CAN_ABORT | wxPD_APP_MODAL | wxPD_ELAPSED_TIME | wxPD_ESTIMATED_TIME | wxPD_REMAINING_TIME)
{
    wxBeginBusyCursor(&wxGetApp().m_busyCursor);
    m_progress.SetIcon(ProgramResources::LoadIcon("programicon"));
}

RunDialogs::~RunDialogs()
{
    m_progress.Close(false);
    wxEndBusyCursor();
}

// The prompt is no time for a busy cursor.
ExistingOutputPolicy::Answer RunDialogs::Decide(const wxString& path, bool severalFiles)
{
    wxEndBusyCursor();
    bool forAll = false;
    const int button = orvFileCommon::OverwritePrompt(m_parent, path, severalFiles ? &forAll : nullptr);
    wxBeginBusyCursor(&wxGetApp().m_busyCursor);
    switch (button)
    {
    case wxID_YES:
        return {Choice::Overwrite, forAll};
    case wxID_DUPLICATE:
        return {Choice::Rename, forAll};
    default:
        return {Choice::Keep, forAll}; // Don't Save
    }
}

// Cancel is noticed after each file and acted on once it is done.
void RunDialogs::Starting(int index)
{
    m_progress.Update(index, wxEmptyString);
}

bool RunDialogs::StopRequested()
{
    return m_progress.WasCancelled();
}

#include "RunDialogs.h"

#include "MainApp.h"
#include "ProgramResources.h"
#include "ReadingEstimate.h"
#include "orvwxFileCommon.h"

#include <wx/translation.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>

namespace
{
// A run that ends sooner shows no progress box: showing and drawing it
// costs more than converting a whole export of small files. Until then the
// busy cursor says that work goes on, and the run handles no events, so
// nothing else can be started.
const long kProgressDelayMs = 400;
// How often the box is redrawn: each redraw handles the window's events.
const long kProgressIntervalMs = 100;

// Steady: a change of the system's clock during the run moves nothing.
RunDialogs::Clock SteadyClockFromNow()
{
    return [start = std::chrono::steady_clock::now()] {
        return static_cast<long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
    };
}
} // namespace

RunDialogs::RunDialogs(wxWindow* parent, int total, Clock clock)
    : m_parent(parent), m_total(total), m_sinceStart(clock ? std::move(clock) : SteadyClockFromNow())
{
    wxBeginBusyCursor(&wxGetApp().m_busyCursor);
}

RunDialogs::~RunDialogs()
{
    if (m_progress)
        m_progress->Close(false);
    wxEndBusyCursor();
}

// Application-modal: nothing else can be started while the run goes on.
void RunDialogs::ShowProgress()
{
    if (!m_progress)
    {
        m_progress = std::make_unique<wxGenericProgressDialog>(
            _("Progress"), _("Processing, please wait ..."), m_total, m_parent,
            wxPD_CAN_ABORT | wxPD_APP_MODAL | wxPD_ELAPSED_TIME | wxPD_ESTIMATED_TIME | wxPD_REMAINING_TIME);
        m_progress->SetIcon(ProgramResources::LoadIcon("programicon"));
    }
    m_lastShown = m_sinceStart();
    wxString text;
    if (m_inBytes)
    {
        m_inBytes = false;
        m_progress->SetRange(m_total);
        text = _("Processing, please wait ...");
    }
    m_progress->Update(m_index, text);
}

// The prompt is no time for a busy cursor.
// The progress box is shown with the prompt, so that the person sees how
// far the run has come.
ExistingOutputPolicy::Answer RunDialogs::Decide(const wxString& path, bool severalFiles)
{
    ShowProgress();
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
    m_index = index;
    const long now = m_sinceStart();
    if (m_progress ? now - m_lastShown >= kProgressIntervalMs : now >= kProgressDelayMs)
        ShowProgress();
}

bool RunDialogs::StopRequested()
{
    return m_progress && m_progress->WasCancelled();
}

// Told after each block of the document: the box is redrawn as often as
// between files, and its Cancel is seen at the next block.
void RunDialogs::Reading(std::int64_t done, std::int64_t total)
{
    const long now = m_sinceStart();
    if (m_readingSince < 0 || done < m_lastDone)
        m_readingSince = now;
    m_lastDone = done;
    if (m_progress ? now - m_lastShown < kProgressIntervalMs : now < kProgressDelayMs)
        return;
    if (!m_progress)
        ShowProgress();
    m_lastShown = now;
    const wxString text = ReadingEstimate::Text(done, total, now - m_readingSince);
    if (total <= 0)
    {
        m_progress->Update(m_index, text);
        return;
    }
    if (!m_inBytes)
    {
        m_inBytes = true;
        m_progress->SetRange(1000);
    }
    // Never the range's end: a box without wxPD_AUTO_HIDE that reaches it
    // says "Done." and offers Close while the run goes on.
    m_progress->Update(static_cast<int>(std::min<std::int64_t>(std::min(done, total) * 1000 / total, 999)), text);
}

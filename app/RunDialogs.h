#pragma once

#include "BatchProgress.h"
#include "ExistingOutputPolicy.h"

#include <wx/progdlg.h>

#include <functional>
#include <memory>

// The window's part in a batch run: the busy cursor, the progress box with
// its Cancel button, and the prompt for an output file that exists.
class RunDialogs : public ExistingOutputPolicy, public BatchProgress
{
public:
    // Milliseconds since the run started: when the progress box appears and
    // is redrawn. The system's steady clock unless a test supplies one.
    using Clock = std::function<long()>;

    RunDialogs(wxWindow* parent, int total, Clock clock = {});
    ~RunDialogs() override; // closes the progress box, ends the busy cursor
    RunDialogs(const RunDialogs&) = delete;
    RunDialogs& operator=(const RunDialogs&) = delete;

    Answer Decide(const wxString& path, bool severalFiles) override;
    void Starting(int index) override;
    bool StopRequested() override;
    // While an Apple Health export is read: the box shows how far, in
    // megabytes, and the time left (ReadingEstimate).
    void Reading(std::int64_t done, std::int64_t total) override;

private:
    void ShowProgress();

    wxWindow* m_parent;
    int m_total;
    int m_index = 0;
    Clock m_sinceStart;
    long m_lastShown = 0;
    long m_readingSince = -1; // when the document being read was begun
    std::int64_t m_lastDone = 0;
    bool m_inBytes = false; // the box's range is the document's thousandths
    std::unique_ptr<wxGenericProgressDialog> m_progress;
};

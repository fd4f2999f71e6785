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

private:
    void ShowProgress();

    wxWindow* m_parent;
    int m_total;
    int m_index = 0;
    Clock m_sinceStart;
    long m_lastShown = 0;
    std::unique_ptr<wxGenericProgressDialog> m_progress;
};

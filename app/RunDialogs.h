#pragma once

#include "BatchProgress.h"
#include "ExistingOutputPolicy.h"

#include <wx/progdlg.h>

// The window's part in a batch run: the busy cursor, the progress box with
// its Cancel button, and the prompt for an output file that exists.
class RunDialogs : public ExistingOutputPolicy, public BatchProgress
{
public:
    RunDialogs(wxWindow* parent, int total);
    ~RunDialogs() override; // closes the progress box, ends the busy cursor
    RunDialogs(const RunDialogs&) = delete;
    RunDialogs& operator=(const RunDialogs&) = delete;

    Answer Decide(const wxString& path, bool severalFiles) override;
    void Starting(int index) override;
    bool StopRequested() override;

private:
    wxWindow* m_parent;
    wxGenericProgressDialog m_progress;
};

#pragma once

#include <wx/log.h>

#include <vector>

// Takes the errors and warnings logged by the current thread while it
// exists instead of showing them; what was logged before goes on to the
// previous target afterwards. On a worker thread only that thread's
// messages are taken.
class ThreadLogCapture : public wxLog
{
public:
    ThreadLogCapture();
    ~ThreadLogCapture() override;
    ThreadLogCapture(const ThreadLogCapture&) = delete;
    ThreadLogCapture& operator=(const ThreadLogCapture&) = delete;

    // Hands over the messages taken since the last call.
    std::vector<wxString> Take();

protected:
    void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo& info) override;

private:
    bool m_main;
    wxLog* m_previous = nullptr;
    std::vector<wxString> m_messages;
};

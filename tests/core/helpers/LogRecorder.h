#pragma once

#include <wx/log.h>

#include <string>
#include <vector>

// Collects the texts logged at error, warning and message level while it
// exists, instead of printing them; the previous target comes back after.
class LogRecorder : public wxLog
{
public:
    LogRecorder() { m_previous = wxLog::SetActiveTarget(this); }
    ~LogRecorder() override { wxLog::SetActiveTarget(m_previous); }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    const std::vector<wxString>& Messages() const { return m_messages; }
    // The messages, each after a "|", in UTF-8: for results handed back
    // from a child process.
    std::string Joined() const
    {
        std::string joined;
        for (const wxString& message : m_messages)
            joined += "|" + message.utf8_string();
        return joined;
    }
    void Clear() { m_messages.clear(); }

protected:
    void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo&) override
    {
        if (level <= wxLOG_Message)
            m_messages.push_back(message);
    }

private:
    wxLog* m_previous = nullptr;
    std::vector<wxString> m_messages;
};

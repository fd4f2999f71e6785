#pragma once

// Collects what the program logs, instead of showing it, for the time it
// exists; the previous log target comes back afterwards.

#include <wx/log.h>

#include <string>
#include <vector>

class LogCapture : public wxLog
{
public:
    struct Entry
    {
        wxLogLevel level;
        wxString text;
    };

    LogCapture() { m_previous = wxLog::SetActiveTarget(this); }
    ~LogCapture() override { wxLog::SetActiveTarget(m_previous); }

    const std::vector<Entry>& Entries() const { return m_entries; }

    // All texts, each followed by a blank line, for easy comparison.
    wxString Text() const
    {
        wxString all;
        for (const Entry& entry : m_entries)
            all << entry.text << "\n--\n";
        return all;
    }

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override
    {
        m_entries.push_back({level, msg});
    }

private:
    wxLog* m_previous = nullptr;
    std::vector<Entry> m_entries;
};

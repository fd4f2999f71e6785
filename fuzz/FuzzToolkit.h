#pragma once

// What every fuzz target starts with: the toolkit, and a log that formats
// every message, as a real log target would, and drops it.

#include <wx/init.h>
#include <wx/log.h>

class SilentLog : public wxLog
{
protected:
    void DoLogRecord(wxLogLevel, const wxString& message, const wxLogRecordInfo&) override
    {
        (void)message.utf8_str();
    }
};

inline bool StartToolkit()
{
    wxInitialize();
    delete wxLog::SetActiveTarget(new SilentLog);
    return true;
}

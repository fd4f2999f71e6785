#pragma once

#include <wx/log.h>

class wxMBConv;

// Writes each error, warning and message to standard error as it is, one
// per line, without the time stamp and level prefix of the toolkit's
// console log; text is converted with `conversion`.
class PlainStderrLog : public wxLog
{
public:
    explicit PlainStderrLog(const wxMBConv& conversion);

protected:
    void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo& info) override;

private:
    const wxMBConv& m_conversion;
};

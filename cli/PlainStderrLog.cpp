#include "PlainStderrLog.h"

#include <wx/strconv.h>

#include <cstdio>

PlainStderrLog::PlainStderrLog(const wxMBConv& conversion) : m_conversion(conversion)
{
}

void PlainStderrLog::DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo& /*info*/)
{
    if (level > wxLOG_Message)
        return; // status, progress and debugging records are not for the user
    const wxScopedCharBuffer bytes = message.mb_str(m_conversion);
    std::fwrite(bytes.data(), 1, bytes.length(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

/*
 * Collects warnings and errors by standing in as the log target from construction to destruction.
 */
#include "ThreadLogCapture.h"

#include <wx/thread.h>

ThreadLogCapture::ThreadLogCapture() : m_main(wxThread::IsMain())
{
    m_previous = m_main ? wxLog::SetActiveTarget(this) : wxLog::SetThreadActiveTarget(this);
}

ThreadLogCapture::~ThreadLogCapture()
{
    // Each target goes back through the setter that replaced it.
    if (m_main)
        wxLog::SetActiveTarget(m_previous);
    else
        wxLog::SetThreadActiveTarget(m_previous);
}

std::vector<wxString> ThreadLogCapture::Take()
{
    std::vector<wxString> taken;
    taken.swap(m_messages);
    return taken;
}

void ThreadLogCapture::DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo& /*info*/)
{
    // wxWidgets gives graver levels lower numbers, so notices and debug output are dropped.
    if (level <= wxLOG_Warning)
        m_messages.push_back(message);
}

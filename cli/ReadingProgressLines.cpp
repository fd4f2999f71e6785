#include "ReadingProgressLines.h"

#include "ReadingEstimate.h"

#include <wx/log.h>

void ReadingProgressLines::Reading(std::int64_t done, std::int64_t total)
{
    const Clock::time_point now = Clock::now();
    // A run reads one export after another: each is timed from its start.
    if (!m_started || done < m_lastDone)
    {
        m_started = true;
        m_start = now;
        m_said = false;
    }
    m_lastDone = done;
    if (now - m_start < kFirstLine || (m_said && now - m_lastLine < kInterval))
        return;
    m_said = true;
    m_lastLine = now;
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - m_start).count();
    // The document is read while the reader's own messages are held back
    // (the conversion says them): the progress is said all the same.
    const bool wasLogging = wxLog::EnableLogging(true);
    wxLogMessage("%s", ReadingEstimate::Text(done, total, elapsed));
    wxLog::EnableLogging(wasLogging);
}

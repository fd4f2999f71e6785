#include "FileFailure.h"

#include <wx/log.h>

namespace
{
// The innermost FileFailure of each thread: the preview reads files on a
// worker thread while the window's thread may convert.
thread_local FileFailure* t_current = nullptr;
} // namespace

FileFailure::FileFailure() : m_outer(t_current)
{
    t_current = this;
}

FileFailure::~FileFailure()
{
    t_current = m_outer;
}

void FileFailure::Log(const wxString& reason, const wxString& message)
{
    wxLogError("%s", message);
    Note(reason);
}

void FileFailure::Note(const wxString& reason)
{
    if (t_current)
        t_current->m_reason = reason;
}

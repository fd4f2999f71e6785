#include "FileModTime.h"

#include <wx/filename.h>
#include <wx/log.h>

#ifdef __UNIX__
#include <fcntl.h>
#include <sys/stat.h>
#endif

// On Unix the toolkit keeps file times in whole seconds and, given no
// access time, sets the access time to the modification time; utimensat
// copies the time exactly and leaves the access time alone. On Windows the
// toolkit passes no access time on, which leaves it as it was.
#ifdef __UNIX__
bool FileModTime::Read(const wxString& path)
{
    struct stat status;
    m_valid = stat(path.fn_str(), &status) == 0;
    if (m_valid)
        m_time = status.st_mtim;
    return m_valid;
}

bool FileModTime::ApplyTo(const wxString& path) const
{
    if (!m_valid)
        return false;
    const timespec times[2] = {{0, UTIME_OMIT}, m_time};
    if (utimensat(AT_FDCWD, path.fn_str(), times, 0) == 0)
        return true;
    wxLogSysError("Failed to modify file times for '%s'", path);
    return false;
}
#else
bool FileModTime::Read(const wxString& path)
{
    wxLogNull noMessages;
    m_valid = wxFileName(path).GetTimes(nullptr, &m_time, nullptr);
    return m_valid;
}

bool FileModTime::ApplyTo(const wxString& path) const
{
    return m_valid && wxFileName(path).SetTimes(nullptr, &m_time, nullptr);
}
#endif

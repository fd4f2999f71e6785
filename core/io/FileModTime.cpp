#include "FileModTime.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/translation.h>

#ifdef __UNIX__
#include <fcntl.h>
#include <sys/stat.h>
#elif defined(_WIN32)
#include <wx/msw/wrapwin.h>
#endif

// On Unix the toolkit keeps file times in whole seconds and, given no
// access time, sets the access time to the modification time; utimensat
// copies the time exactly and leaves the access time alone. On Windows the
// toolkit keeps whole milliseconds; the file time is copied as the system
// keeps it, in steps of 100 ns, and the access time is not passed on,
// which leaves it as it was.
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
    wxLogSysError(_("Failed to modify file times for '%s'"), path);
    return false;
}
#elif defined(_WIN32)
namespace
{
HANDLE OpenForTimes(const wxString& path, DWORD access)
{
    // Backup semantics: folders can be opened too.
    return ::CreateFileW(path.wc_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}
} // namespace

bool FileModTime::Read(const wxString& path)
{
    m_valid = false;
    HANDLE file = OpenForTimes(path, FILE_READ_ATTRIBUTES);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    FILETIME written;
    if (::GetFileTime(file, nullptr, nullptr, &written))
    {
        m_time = static_cast<unsigned long long>(written.dwHighDateTime) << 32 | written.dwLowDateTime;
        m_valid = true;
    }
    ::CloseHandle(file);
    return m_valid;
}

bool FileModTime::ApplyTo(const wxString& path) const
{
    if (!m_valid)
        return false;
    HANDLE file = OpenForTimes(path, FILE_WRITE_ATTRIBUTES);
    FILETIME written;
    written.dwLowDateTime = static_cast<DWORD>(m_time & 0xFFFFFFFF);
    written.dwHighDateTime = static_cast<DWORD>(m_time >> 32);
    const bool set = file != INVALID_HANDLE_VALUE && ::SetFileTime(file, nullptr, nullptr, &written);
    if (!set)
        wxLogSysError(_("Failed to modify file times for '%s'"), path);
    if (file != INVALID_HANDLE_VALUE)
        ::CloseHandle(file);
    return set;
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

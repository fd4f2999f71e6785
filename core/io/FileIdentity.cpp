/*
 * Asks the system for the volume or device number and the file number behind a path. Windows gives
 * them for an open handle, so Of opens one and OfHandle reads it; elsewhere one stat or lstat call
 * is enough. A failed call leaves the identity unknown, with nothing logged.
 */
#include "FileIdentity.h"

#include <string>

#ifdef __WINDOWS__
#include <wx/msw/wrapwin.h>
#else
#include <sys/stat.h>
#endif

#ifdef __WINDOWS__
// Opened for no access at all, which even a file that another program
// holds without sharing allows; backup semantics let folders open too.
FileIdentity FileIdentity::Of(const wxString& path, bool followLinks)
{
    const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (followLinks ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
    HANDLE file = ::CreateFileW(path.wc_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, flags, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return FileIdentity();
    const FileIdentity identity = OfHandle(file);
    ::CloseHandle(file);
    return identity;
}

FileIdentity FileIdentity::OfHandle(void* handle)
{
    FileIdentity identity;
    BY_HANDLE_FILE_INFORMATION information;
    if (::GetFileInformationByHandle(static_cast<HANDLE>(handle), &information))
    {
        identity.m_known = true;
        identity.m_volume = information.dwVolumeSerialNumber;
        // Widened before the shift, as shifting a 32-bit value by 32 is undefined; high 1 and low
        // 5 give 4294967301.
        identity.m_index = static_cast<unsigned long long>(information.nFileIndexHigh) << 32 | information.nFileIndexLow;
    }
    return identity;
}
#else
FileIdentity FileIdentity::Of(const wxString& path, bool followLinks)
{
    FileIdentity identity;
    struct stat status;
    const int result = followLinks ? stat(path.fn_str(), &status) : lstat(path.fn_str(), &status);
    if (result == 0)
    {
        identity.m_known = true;
        identity.m_volume = status.st_dev;
        identity.m_index = status.st_ino;
    }
    return identity;
}
#endif

// The colon keeps pairs apart: volume 5 with index 12 gives "5:12", volume 51 with index 2 gives
// "51:2".
wxString FileIdentity::Key() const
{
    // Without this check, all unknown files would share the key "0:0".
    if (!m_known)
        return wxString();
    // ASCII digits: no conversion through the locale's character set.
    return wxString::FromAscii((std::to_string(m_volume) + ":" + std::to_string(m_index)).c_str());
}

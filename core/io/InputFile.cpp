#include "InputFile.h"

#include "orvwxFileCommon.h"

#include <wx/ffile.h>
#include <wx/intl.h>
#include <wx/log.h>

#ifdef __WINDOWS__
#include <wx/msw/wrapwin.h>

#include <io.h>
#include <sys/stat.h>
#include <sys/types.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace
{
void NotAFile(const wxString& path, const wxString& what)
{
    wxLogError(_("Error - This is %s, not a file:\n%s"), what, path);
}

void CannotOpen(const wxString& path, long errorCode)
{
    wxLogSysError(errorCode, _("can't open file '%s'"), path);
    orvFileCommon::OpenFailedMessage(path);
}

#ifndef __WINDOWS__
wxString KindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return _("a folder");
    if (S_ISFIFO(mode))
        return _("a pipe (FIFO)");
    if (S_ISSOCK(mode))
        return _("a socket");
    return _("a device");
}
#endif
} // namespace

namespace InputFile
{
#ifdef __WINDOWS__
bool Open(const wxString& path, wxFFile& file)
{
    const DWORD attributes = ::GetFileAttributesW(path.wc_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
    {
        // A name no Windows file can have (a pattern such as "*.json"
        // that the shell did not expand) names no file either.
        const DWORD code = ::GetLastError();
        if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND || code == ERROR_INVALID_NAME)
            orvFileCommon::FileNotFoundMessage(path);
        else
            CannotOpen(path, static_cast<long>(code));
        return false;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
    {
        NotAFile(path, _("a folder"));
        return false;
    }
    if (!file.Open(path, "rb"))
    {
        orvFileCommon::OpenFailedMessage(path);
        return false;
    }
    // Names such as CON or COM1 open devices; they are not read.
    if (::GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file.fp())))) != FILE_TYPE_DISK)
    {
        file.Close();
        NotAFile(path, _("a device"));
        return false;
    }
    return true;
}
#else
// The type is checked before opening, and again on what was opened, in
// case the name changed in between; opening without blocking keeps a pipe
// from stopping the run even then.
bool Open(const wxString& path, wxFFile& file)
{
    const wxCharBuffer name = path.fn_str();
    struct stat status;
    if (stat(name, &status) != 0)
    {
        if (errno == ENOENT)
            orvFileCommon::FileNotFoundMessage(path);
        else
            CannotOpen(path, errno);
        return false;
    }
    if (!S_ISREG(status.st_mode))
    {
        NotAFile(path, KindOf(status.st_mode));
        return false;
    }
    const int fd = open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
    {
        CannotOpen(path, errno);
        return false;
    }
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
    {
        close(fd);
        NotAFile(path, KindOf(status.st_mode));
        return false;
    }
    fcntl(fd, F_SETFL, 0); // reads block again: O_NONBLOCK is the only flag set that it changes
    FILE* stream = fdopen(fd, "rb");
    if (!stream)
    {
        const int errorCode = errno;
        close(fd);
        CannotOpen(path, errorCode);
        return false;
    }
    file.Attach(stream, path);
    return true;
}
#endif

// The C library, unbuffered, asks the system twice to see an end.
long long ReadSome(FILE* file, char* into, std::size_t size)
{
#ifdef __WINDOWS__
    const std::size_t count = std::fread(into, 1, size, file);
    return count == 0 && std::ferror(file) ? -1 : static_cast<long long>(count);
#else
    ssize_t count = 0;
    do
        count = read(fileno(file), into, size);
    while (count < 0 && errno == EINTR);
    return count;
#endif
}

bool RegularSize(FILE* file, long long& size)
{
#ifdef __WINDOWS__
    struct _stat64 status;
    const bool regular = _fstat64(_fileno(file), &status) == 0 && (status.st_mode & _S_IFREG) != 0;
#else
    struct stat status;
    const bool regular = fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode);
#endif
    size = regular ? static_cast<long long>(status.st_size) : -1;
    return regular && size >= 0;
}
} // namespace InputFile

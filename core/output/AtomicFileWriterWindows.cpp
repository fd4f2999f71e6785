// AtomicFileWriter on Windows. The file has a temporary name in the target's
// folder while it is written; the handle that created it stays open, and
// lets others do no more than delete it, until it has taken the target's
// place.

#include "AtomicFileWriter.h"

#ifdef __WINDOWS__
#include "PendingTemporaryFiles.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msw/wrapwin.h>

#include <fcntl.h>
#include <io.h>

namespace
{
const int kNameAttempts = 100;

// Every Windows file system limits a name to 255 UTF-16 units.
const size_t kLongestName = 255;

// A reparse point (a symbolic link, a junction) is replaced like a link,
// never followed.
bool IsFileOrLink(DWORD attributes)
{
    return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) || !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

wxString TemporaryName(const wxString& target, int attempt)
{
    const wxString folder = wxFileName(target).GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
    return wxString::Format("%s.quillory-%lu-%d.tmp", folder, ::GetCurrentProcessId(), attempt);
}

} // namespace

AtomicFileWriter::~AtomicFileWriter()
{
    if (!m_committed)
        Discard();
}

// Windows names every file by its full path; there is no folder to hold.
AtomicFileWriter::Result AtomicFileWriter::OpenFolder()
{
    return Result::Done;
}

bool AtomicFileWriter::NameTooLong() const
{
    return wxFileName(m_target).GetFullName().ToStdWstring().size() > kLongestName;
}

AtomicFileWriter::Result AtomicFileWriter::CheckTarget()
{
    const DWORD attributes = ::GetFileAttributesW(m_target.wc_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
    {
        const DWORD code = ::GetLastError();
        if (code != ERROR_FILE_NOT_FOUND)
            return Failure(code, "can't open file '%s'");
        // Some file systems only find a name too long when it is created,
        // which is after the conversion here: say so before it.
        return NameTooLong() ? Failure(ERROR_FILENAME_EXCED_RANGE, "can't open file '%s'") : Result::Done;
    }
    if (!IsFileOrLink(attributes))
        return NotAFile();
    if (!m_replace)
        return Result::TargetTaken;
    return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) ? Result::Done : ProbeTarget();
}

// Opening the file to append, without writing, fails with the system's
// reason exactly where writing it would have: the read-only attribute, or
// another program holding it open without letting others write.
AtomicFileWriter::Result AtomicFileWriter::ProbeTarget()
{
    HANDLE probe = ::CreateFileW(m_target.wc_str(), FILE_APPEND_DATA,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (probe == INVALID_HANDLE_VALUE)
        return Failure(::GetLastError(), "can't open file '%s'");
    const DWORD type = ::GetFileType(probe);
    ::CloseHandle(probe);
    return type == FILE_TYPE_DISK ? Result::Done : NotAFile();
}

// Only deleting is shared, so that the console handler can remove the file
// (PendingTemporaryFiles) and the finished file can be moved.
AtomicFileWriter::Result AtomicFileWriter::MakeFile()
{
    HANDLE file = INVALID_HANDLE_VALUE;
    DWORD code = ERROR_FILE_EXISTS;
    for (int attempt = 0; attempt < kNameAttempts && code == ERROR_FILE_EXISTS; ++attempt)
    {
        const std::wstring name = TemporaryName(m_target, attempt).ToStdWstring();
        m_pendingSlot = PendingTemporaryFiles::Add(-1, name.c_str());
        // Reading attributes: the file's identity is asked of this handle.
        file = ::CreateFileW(name.c_str(), GENERIC_WRITE | FILE_READ_ATTRIBUTES | DELETE, FILE_SHARE_DELETE, nullptr,
                             CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE)
        {
            m_temporary = name;
            break;
        }
        code = ::GetLastError();
        ForgetTemporaryName();
    }
    if (file == INVALID_HANDLE_VALUE)
        return Failure(code, "can't open file '%s'");
    m_handle = file;
    m_written = FileIdentity::OfHandle(file);
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_BINARY | _O_WRONLY);
    FILE* stream = fd >= 0 ? _fdopen(fd, "wb") : nullptr;
    if (!stream)
    {
        if (fd >= 0)
            _close(fd);
        else
            ::CloseHandle(file);
        m_handle = nullptr;
        ::DeleteFileW(m_temporary.c_str());
        ForgetTemporaryName();
        return Failure(ERROR_NOT_ENOUGH_MEMORY, "can't open file '%s'");
    }
    m_file.Attach(stream, m_target);
    return Result::Done;
}

bool AtomicFileWriter::SyncFile()
{
    if (::FlushFileBuffers(static_cast<HANDLE>(m_handle)))
        return true;
    Failure(::GetLastError(), "failed to flush the file '%s'");
    return false;
}

// Without MOVEFILE_REPLACE_EXISTING the move fails when anything holds the
// target's name. Write-through: the move is on disk when it returns.
AtomicFileWriter::Result AtomicFileWriter::PlaceFile()
{
    if (m_replace)
    {
        const DWORD attributes = ::GetFileAttributesW(m_target.wc_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && !IsFileOrLink(attributes))
            return NotAFile();
    }
    const DWORD flags = MOVEFILE_WRITE_THROUGH | (m_replace ? MOVEFILE_REPLACE_EXISTING : 0);
    if (::MoveFileExW(m_temporary.c_str(), m_target.wc_str(), flags))
    {
        ForgetTemporaryName();
        return Result::Done;
    }
    const DWORD code = ::GetLastError();
    if (!m_replace && (code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS))
    {
        const DWORD attributes = ::GetFileAttributesW(m_target.wc_str());
        return attributes != INVALID_FILE_ATTRIBUTES && !IsFileOrLink(attributes) ? NotAFile()
                                                                                   : Result::TargetTaken;
    }
    return Failure(code, "can't create file '%s'");
}

// The temporary name could have been given to another file just before the
// move: the target must be the very file written. Its identity was taken
// while the file still had the name its handle was opened with, because
// some systems (Wine) answer for a handle from the name it was opened by.
bool AtomicFileWriter::IsTargetOurs() const
{
    return FileIdentity::Of(m_target, false) == m_written;
}

// MOVEFILE_WRITE_THROUGH has put the new name on disk already.
void AtomicFileWriter::SyncFolder() const
{
}

// The file is deleted through its handle while it is still open, so that
// only the file written is ever deleted.
void AtomicFileWriter::Discard()
{
    bool deleted = false;
    if (m_file.IsOpened() && !m_temporary.empty())
    {
        FILE_DISPOSITION_INFO disposition = {TRUE};
        deleted = ::SetFileInformationByHandle(static_cast<HANDLE>(m_handle), FileDispositionInfo, &disposition,
                                               sizeof disposition);
    }
    if (m_file.IsOpened())
        m_file.Close();
    m_handle = nullptr;
    if (!deleted && !m_temporary.empty())
        ::DeleteFileW(m_temporary.c_str());
    ForgetTemporaryName();
}
#endif

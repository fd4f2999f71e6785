// AtomicFileWriter on POSIX systems. Every name is looked up in the target's
// folder through one descriptor of it, taken when the writer opens, and no
// link is followed.

#include "AtomicFileWriter.h"

#ifndef __WINDOWS__
#include "FolderFlushBatch.h"
#include "PendingTemporaryFiles.h"

#include <wx/log.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
const int kNameAttempts = 100;

std::string TemporaryName(int attempt)
{
    return ".quillory-" + std::to_string(getpid()) + "-" + std::to_string(attempt) + ".tmp";
}

bool IsFileOrLink(mode_t mode)
{
    return S_ISREG(mode) || S_ISLNK(mode);
}

// The file system, or the kernel, offers no unnamed files.
bool UnnamedFilesUnsupported(int errorCode)
{
    return errorCode == EOPNOTSUPP || errorCode == EISDIR || errorCode == EINVAL;
}

// The file system cannot rename without replacing (NFS, for one).
bool NoReplaceUnsupported(int errorCode)
{
    return errorCode == EINVAL || errorCode == ENOSYS || errorCode == EOPNOTSUPP;
}

// The file system has no hard links (FAT, for one).
bool LinksUnsupported(int errorCode)
{
    return errorCode == EPERM || errorCode == EOPNOTSUPP || errorCode == EMLINK;
}
} // namespace

AtomicFileWriter::~AtomicFileWriter()
{
    if (!m_committed)
        Discard();
    if (m_folder >= 0)
        close(m_folder);
}

// A folder that may be written but not listed can still be used, only not
// flushed to disk.
AtomicFileWriter::Result AtomicFileWriter::OpenFolder()
{
    m_folder = open(m_folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    m_folderReadable = m_folder >= 0;
    if (m_folder < 0 && errno == EACCES)
        m_folder = open(m_folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    return m_folder >= 0 ? Result::Done : Failure(errno, "can't open file '%s'");
}

// The target is looked at without following a link; only a regular file
// is ever opened, to see whether it may be written.
AtomicFileWriter::Result AtomicFileWriter::CheckTarget()
{
    struct stat status;
    if (fstatat(m_folder, m_name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? Result::Done : Failure(errno, "can't open file '%s'");
    if (!IsFileOrLink(status.st_mode))
        return NotAFile();
    if (!m_replace)
        return Result::TargetTaken;
    return S_ISREG(status.st_mode) ? ProbeTarget() : Result::Done;
}

// Opening the file to append, without writing, fails with the system's
// reason exactly where writing it would have (read-only, immutable).
// Without blocking: a pipe put there meanwhile must not stop the run.
AtomicFileWriter::Result AtomicFileWriter::ProbeTarget()
{
    const int probe =
        openat(m_folder, m_name.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (probe < 0)
        return Failure(errno, "can't open file '%s'");
    struct stat status;
    const bool regular = fstat(probe, &status) == 0 && S_ISREG(status.st_mode);
    close(probe);
    if (!regular)
        return NotAFile();
    // The replaced file's read, write and execute bits are kept; set-user-ID,
    // set-group-ID and sticky bits are not given to a file this program wrote.
    m_keepMode = true;
    m_mode = status.st_mode & 0777;
    return Result::Done;
}

AtomicFileWriter::Result AtomicFileWriter::MakeFile()
{
    int fd = -1;
    // Linking an unnamed file in takes /proc (or a privilege).
    static const bool procMounted = access("/proc/self/fd", F_OK) == 0;
    if (UnnamedFilesAllowed() && procMounted)
    {
        fd = openat(m_folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd < 0 && !UnnamedFilesUnsupported(errno))
            return Failure(errno, "can't open file '%s'");
    }
    if (fd < 0)
    {
        fd = TakeTemporaryName([this](const std::string& name) {
            return openat(m_folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        });
    }
    if (fd < 0)
        return Failure(errno, "can't open file '%s'");
    if (m_keepMode)
        fchmod(fd, m_mode);
    FILE* stream = fdopen(fd, "wb");
    if (!stream)
    {
        const int errorCode = errno;
        close(fd);
        Discard();
        return Failure(errorCode, "can't open file '%s'");
    }
    m_file.Attach(stream, m_target);
    return Result::Done;
}

// Registers each name before it is made, so that a signal at any moment
// finds it; `make` returns a descriptor or 0, or -1 with errno set.
template <class Make>
int AtomicFileWriter::TakeTemporaryName(Make make)
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt)
    {
        const std::string name = TemporaryName(attempt);
        m_pendingSlot = PendingTemporaryFiles::Add(m_folder, name.c_str());
        const int made = make(name);
        if (made >= 0)
        {
            m_temporary = name;
            return made;
        }
        const int errorCode = errno;
        PendingTemporaryFiles::Remove(m_pendingSlot);
        m_pendingSlot = -1;
        errno = errorCode;
        if (errorCode != EEXIST)
            return -1;
    }
    return -1;
}

bool AtomicFileWriter::SyncFile()
{
    if (fsync(fileno(m_file.fp())) == 0)
        return true;
    Failure(errno, "failed to flush the file '%s'");
    return false;
}

// Without replacing, the name is taken in one step that fails when
// anything holds it. Replacing, a folder, pipe, socket or device that
// appeared meanwhile is not replaced either.
AtomicFileWriter::Result AtomicFileWriter::PlaceFile()
{
    if (m_replace)
    {
        if (HoldsNonFile())
            return NotAFile();
        return NameReplacing() == 0 ? Result::Done : Failure(errno, "can't create file '%s'");
    }
    if (NameWithoutReplacing() == 0)
        return Result::Done;
    if (errno != EEXIST)
        return Failure(errno, "can't create file '%s'");
    return HoldsNonFile() ? NotAFile() : Result::TargetTaken;
}

bool AtomicFileWriter::HoldsNonFile() const
{
    struct stat status;
    return fstatat(m_folder, m_name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && !IsFileOrLink(status.st_mode);
}

// Gives the unnamed file `name`; fails with EEXIST when the name is taken.
// Without the privilege for AT_EMPTY_PATH, the file is reached through
// /proc instead.
int AtomicFileWriter::LinkUnnamed(const std::string& name) const
{
    const int fd = fileno(m_file.fp());
    if (linkat(fd, "", m_folder, name.c_str(), AT_EMPTY_PATH) == 0)
        return 0;
    if (errno == EEXIST)
        return -1;
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return linkat(AT_FDCWD, self.c_str(), m_folder, name.c_str(), AT_SYMLINK_FOLLOW);
}

// Each fallback is as safe as the file system allows: a rename that never
// replaces, else a hard link (which never replaces either) and removing
// the temporary name, else, on a file system with neither, a check just
// before an ordinary rename.
int AtomicFileWriter::NameWithoutReplacing()
{
    if (m_temporary.empty())
        return LinkUnnamed(m_name);
    const char* temporary = m_temporary.c_str();
    if (renameat2(m_folder, temporary, m_folder, m_name.c_str(), RENAME_NOREPLACE) == 0)
    {
        ForgetTemporaryName();
        return 0;
    }
    if (!NoReplaceUnsupported(errno))
        return -1;
    if (linkat(m_folder, temporary, m_folder, m_name.c_str(), 0) == 0)
    {
        unlinkat(m_folder, temporary, 0);
        ForgetTemporaryName();
        return 0;
    }
    if (!LinksUnsupported(errno))
        return -1;
    struct stat status;
    if (fstatat(m_folder, m_name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0)
    {
        errno = EEXIST;
        return -1;
    }
    return errno == ENOENT ? RenameTemporary() : -1;
}

// A new name is linked in directly. An existing file is replaced by a
// rename, for which the unnamed file needs a name of its own for a moment.
int AtomicFileWriter::NameReplacing()
{
    if (m_temporary.empty())
    {
        if (LinkUnnamed(m_name) == 0)
            return 0;
        if (errno != EEXIST ||
            TakeTemporaryName([this](const std::string& name) { return LinkUnnamed(name); }) < 0)
            return -1;
    }
    return RenameTemporary();
}

int AtomicFileWriter::RenameTemporary()
{
    if (renameat(m_folder, m_temporary.c_str(), m_folder, m_name.c_str()) != 0)
        return -1;
    ForgetTemporaryName();
    return 0;
}

// In a folder others may write to, the name could have been swapped for
// another file or a link just before the rename: the target must be the
// very file written.
bool AtomicFileWriter::IsTargetOurs() const
{
    struct stat ours;
    struct stat there;
    return fstat(fileno(m_file.fp()), &ours) == 0 &&
           fstatat(m_folder, m_name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 && ours.st_dev == there.st_dev &&
           ours.st_ino == there.st_ino;
}

// The new name reaches the disk too, now or when the batch of files ends.
// A file system that cannot flush a folder refuses it; the file's own
// bytes are on disk already.
void AtomicFileWriter::SyncFolder() const
{
    if (m_folderReadable && !FolderFlushBatch::Defer(m_folder))
        fsync(m_folder);
}

void AtomicFileWriter::Discard()
{
    if (m_file.IsOpened())
        m_file.Close();
    if (!m_temporary.empty())
        unlinkat(m_folder, m_temporary.c_str(), 0);
    ForgetTemporaryName();
}
#endif

/*
 * Backs tests with real files: a scratch folder that lives as long as its object, whole-file reads
 * and writes, file times, sorted listings, fixtures and expected output texts. The file and time
 * functions are written twice behind the same signatures, on Win32 calls with wide paths and on
 * POSIX calls. Failures take different routes: setting up a scratch folder or writing a file
 * throws, failing to read a time marks the test as failed and goes on, and ReadBytes quietly gives
 * an empty string for a file it cannot open.
 */
#include "TestFiles.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/socket.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace
{
// "a/b.json" with the platform's separator.
wxString Native(wxString relativePath)
{
    relativePath.Replace("/", wxString(wxFILE_SEP_PATH));
    return relativePath;
}

#ifdef _WIN32
// FILETIME counts 100 ns steps since 1601; FileTime counts from 1970.
const long long kTicksPerSecond = 10000000;
const long long kTicksFrom1601To1970 = 116444736000000000LL;

FILETIME ToFiletime(FileTime time)
{
    // Dividing by 100 drops what a tick cannot hold: 1 s and 789000123 ns make 10000000 + 7890001
    // ticks past 1970, the same as 789000100 ns would.
    const long long ticks = kTicksFrom1601To1970 + time.seconds * kTicksPerSecond + time.nanoseconds / 100;
    FILETIME result;
    result.dwLowDateTime = static_cast<DWORD>(ticks & 0xFFFFFFFF);
    result.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    return result;
}

FileTime FromFiletime(const FILETIME& time)
{
    // The high half is widened before the shift, because shifting a 32-bit value by 32 bits is
    // undefined.
    const long long ticks =
        (static_cast<long long>(time.dwHighDateTime) << 32 | time.dwLowDateTime) - kTicksFrom1601To1970;
    // 17890001 ticks become 1 s and 7890001 * 100 = 789000100 ns. Division truncates towards zero,
    // so before 1970 neither part is positive.
    return {ticks / kTicksPerSecond, static_cast<long>(ticks % kTicksPerSecond * 100)};
}

HANDLE OpenForTimes(const wxString& path, DWORD access)
{
    // Backup semantics let CreateFileW open folders as well as files; sharing everything keeps
    // this handle from blocking other users of the file.
    return CreateFileW(path.wc_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// Gets the access (first) or modification (second) time.
FileTime TimeOf(const wxString& path, bool modification)
{
    HANDLE file = OpenForTimes(path, FILE_READ_ATTRIBUTES);
    FILETIME access = {};
    FILETIME written = {};
    const bool read = file != INVALID_HANDLE_VALUE && GetFileTime(file, nullptr, &access, &written);
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    // The test goes on after this, and the caller gets a zero FILETIME converted, a date in 1601.
    if (!read)
        ADD_FAILURE() << "cannot read the times of " << path;
    return FromFiletime(modification ? written : access);
}

// Read-only files and folders cannot be deleted; the attribute goes first.
void MakeAllWritable(const wxString& folder)
{
    wxArrayString entries;
    wxDir::GetAllFiles(folder, &entries, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    // The listing covers only what is inside the folder, so the folder itself is added.
    entries.Add(folder);
    for (const wxString& entry : entries)
        SetFileAttributesW(entry.wc_str(), FILE_ATTRIBUTE_NORMAL);
}
#endif
} // namespace

#ifdef _WIN32
ScratchFolder::ScratchFolder()
{
    // The call reserves a unique name by creating an empty file there; that file has to go before
    // a folder can take the name.
    const wxString base = wxFileName::CreateTempFileName(wxFileName::GetTempDir() + "\\quillory-test-");
    if (base.empty() || !wxRemoveFile(base) || !wxFileName::Mkdir(base))
        throw std::runtime_error("cannot create a scratch folder");
    m_path = base;
}

ScratchFolder::~ScratchFolder()
{
    MakeAllWritable(m_path);
    // An exception leaving a destructor would end the program, so a failed removal is reported as
    // a test failure.
    if (!wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE))
        ADD_FAILURE() << "could not remove " << m_path;
}
#else
ScratchFolder::ScratchFolder()
{
    char pattern[] = "/tmp/quillory-test-XXXXXX";
    // mkdtemp writes the unique name over the X's, so the pattern must be a writable array and not
    // a literal.
    if (!mkdtemp(pattern))
        throw std::runtime_error("cannot create a scratch folder");
    // mkdtemp gives access to the owner only; chmod, unlike a mode given at creation, is not
    // narrowed by the umask.
    chmod(pattern, 0755);
    m_path = wxString::FromUTF8(pattern);
}

ScratchFolder::~ScratchFolder()
{
    // Folders a test made read-only must be writable again to be removed.
    const std::string command = "chmod -R u+rwx '" + m_path.utf8_string() + "' && rm -rf '" + m_path.utf8_string() + "'";
    if (std::system(command.c_str()) != 0)
        ADD_FAILURE() << "could not remove " << m_path;
}
#endif

wxString ScratchFolder::operator/(const wxString& name) const
{
    // Only builds the text, creating nothing: "a/b.json" becomes the scratch path, a separator and
    // the native form of the name.
    return m_path + wxFILE_SEP_PATH + Native(name);
}

wxString ScratchFolder::MakeFolder(const wxString& name) const
{
    const wxString path = *this / name;
    // The full flag also creates missing parent folders and accepts a folder that is already
    // there.
    wxFileName::Mkdir(path, 0755, wxPATH_MKDIR_FULL);
    return path;
}

#ifdef _WIN32
void WriteBytes(const wxString& path, const std::string& bytes)
{
    // Binary mode keeps the C library from turning LF into CR LF, which would spoil byte
    // comparisons.
    FILE* file = _wfopen(path.wc_str(), L"wb");
    const bool written = file && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose runs whenever the file was opened, even after a short write, and its result counts
    // because buffered bytes may reach the disk only then.
    if (!file || std::fclose(file) != 0 || !written)
        throw std::runtime_error("cannot write " + path.utf8_string());
}

std::string ReadBytes(const wxString& path)
{
    std::string bytes;
    FILE* file = _wfopen(path.wc_str(), L"rb");
    // A file that cannot be opened looks like an empty one here; FileExists tells them apart.
    if (!file)
        return bytes;
    char block[4096];
    std::size_t count = 0;
    while ((count = std::fread(block, 1, sizeof block, file)) > 0)
        bytes.append(block, count);
    std::fclose(file);
    return bytes;
}

bool FileExists(const wxString& path)
{
    // True for folders too, since they have attributes as well.
    return GetFileAttributesW(path.wc_str()) != INVALID_FILE_ATTRIBUTES;
}

bool SetFileTimes(const wxString& path, FileTime access, FileTime modification)
{
    HANDLE file = OpenForTimes(path, FILE_WRITE_ATTRIBUTES);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const FILETIME accessTime = ToFiletime(access);
    const FILETIME modificationTime = ToFiletime(modification);
    // The null pointer leaves the creation time as it is.
    const bool set = SetFileTime(file, nullptr, &accessTime, &modificationTime);
    CloseHandle(file);
    return set;
}

FileTime AccessTimeOf(const wxString& path)
{
    return TimeOf(path, false);
}

FileTime ModificationTimeOf(const wxString& path)
{
    return TimeOf(path, true);
}
#else
void WriteBytes(const wxString& path, const std::string& bytes)
{
    std::ofstream file(path.fn_str(), std::ios::binary);
    file << bytes;
    if (!file)
        throw std::runtime_error("cannot write " + path.utf8_string());
}

std::string ReadBytes(const wxString& path)
{
    std::ifstream file(path.fn_str(), std::ios::binary);
    std::ostringstream bytes;
    // When there is nothing to copy this sets the fail bit on the string stream, but str() still
    // returns an empty string.
    bytes << file.rdbuf();
    return bytes.str();
}

bool FileExists(const wxString& path)
{
    struct stat status;
    // stat follows links, so a dangling link counts as absent; LinkStatOf sees the link itself.
    return stat(path.fn_str(), &status) == 0;
}

struct stat StatOf(const wxString& path)
{
    struct stat status = {};
    if (stat(path.fn_str(), &status) != 0)
        ADD_FAILURE() << "cannot stat " << path;
    return status;
}

struct stat LinkStatOf(const wxString& path)
{
    struct stat status = {};
    // No test failure here, unlike StatOf: absence is an ordinary answer. The other fields stay
    // zero, so the inode of a missing entry matches no real file's.
    if (lstat(path.fn_str(), &status) != 0)
        status.st_mode = 0;
    return status;
}

bool MakeSpecialFile(const wxString& path, char kind)
{
    const std::string name(path.fn_str());
    if (kind == 'p')
        return mkfifo(name.c_str(), 0666) == 0;
    if (kind == 'c')
        return mknod(name.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // The path must fit with its closing zero, so a name as long as the array is already refused.
    if (name.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    // bind is what creates the socket's entry in the folder, and closing the descriptor afterwards
    // leaves that entry in place.
    const bool bound = fd >= 0 && bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0)
        close(fd);
    return bound;
}

bool SetFileTimes(const wxString& path, FileTime access, FileTime modification)
{
    // utimensat takes the access time first and the modification time second.
    const timespec times[2] = {{static_cast<time_t>(access.seconds), access.nanoseconds},
                               {static_cast<time_t>(modification.seconds), modification.nanoseconds}};
    return utimensat(AT_FDCWD, path.fn_str(), times, 0) == 0;
}

FileTime AccessTimeOf(const wxString& path)
{
    const struct stat status = StatOf(path);
    return {status.st_atim.tv_sec, status.st_atim.tv_nsec};
}

FileTime ModificationTimeOf(const wxString& path)
{
    const struct stat status = StatOf(path);
    return {status.st_mtim.tv_sec, status.st_mtim.tv_nsec};
}
#endif

std::string ListFolder(const wxString& path)
{
    std::vector<std::string> names;
    wxDir folder(path);
    wxString name;
    // Hidden names are included, so a leftover temporary file whose name starts with a dot shows
    // up in the list.
    for (bool found = folder.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN); found;
         found = folder.GetNext(&name))
        names.push_back(name.utf8_string());
    // The system gives names in no fixed order. Sorting by UTF-8 bytes makes the list comparable:
    // out.csv and in.json give "in.json\nout.csv\n", and an empty folder gives "".
    std::sort(names.begin(), names.end());
    std::string list;
    for (const std::string& entry : names)
        list += entry + "\n";
    return list;
}

wxString DataFile(const wxString& relativePath)
{
    // Made absolute once: on Windows the build passes a path without a
    // drive, which names the same folder only on the current drive.
    static const wxString folder = [] {
        // DirName treats the whole text as a folder; otherwise the last part would be taken for a
        // file name and GetPath would drop it.
        wxFileName name = wxFileName::DirName(wxString::FromUTF8(QUILLORY_TEST_DATA));
        name.MakeAbsolute();
        return name.GetPath();
    }();
    return folder + wxFILE_SEP_PATH + Native(relativePath);
}

std::string DataBytes(const wxString& relativePath)
{
    return ReadBytes(DataFile(relativePath));
}

std::string CsvBytes(std::initializer_list<const char*> dataLines)
{
    // The literal is split after the byte-order mark because a hex escape takes in all hex digits
    // that follow, and the B of "Body" is one.
    std::string bytes = "\xEF\xBB\xBF" "Body\r\nDate,Weight,BMI,Fat\r\n";
    for (const char* line : dataLines)
        bytes += std::string(line) + "\r\n";
    return bytes;
}

const std::string kPoundsNote = "In Garmin Connect's import dialog, choose pounds (lb) as the weight unit.\n";

std::string WrittenNote(int written, const wxString& folder, const std::string& unitNote)
{
    // Only 1 takes the singular, so 0 gives "0 files". The unit note must bring its own line end;
    // an empty one leaves no gap.
    return std::to_string(written) + (written == 1 ? " file" : " files") + " written to:\n" +
           std::string(folder.utf8_str()) + "\n" + unitNote +
           "Import them on Garmin Connect's Import Data page:\nhttps://connect.garmin.com/modern/import-data\n";
}

const std::string kPoundsFromBmi = "Weights read as pounds (worked out from their BMI).\n";

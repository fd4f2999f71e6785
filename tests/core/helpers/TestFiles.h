#pragma once

// Files and folders for tests: a scratch folder removed afterwards, whole
// files read and written as bytes, file times, and the fixtures under
// tests/data. Relative names may use "/" between folders; it becomes the
// platform's separator.

#include <wx/string.h>

#include <initializer_list>
#include <string>
#ifndef _WIN32
#include <sys/stat.h>
#endif

class ScratchFolder
{
public:
    // On POSIX systems readable and searchable by everyone, so that a test
    // can also run code as an unprivileged user inside it.
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const wxString& Path() const { return m_path; }
    // The full path of `name` inside the folder.
    wxString operator/(const wxString& name) const;
    wxString MakeFolder(const wxString& name) const;

private:
    wxString m_path;
};

void WriteBytes(const wxString& path, const std::string& bytes);
std::string ReadBytes(const wxString& path);
bool FileExists(const wxString& path);
#ifndef _WIN32
struct stat StatOf(const wxString& path);
// The entry itself, a link not followed; st_mode 0 when there is none.
struct stat LinkStatOf(const wxString& path);
// Makes a named pipe ('p'), a socket ('s') or a character device like
// /dev/null ('c', which takes root) at `path`; false when that failed.
bool MakeSpecialFile(const wxString& path, char kind);
#endif
// The names in a folder, sorted, without "." and "..".
std::string ListFolder(const wxString& path);

// A file time as seconds and nanoseconds since 1970. Windows keeps file
// times in steps of 100 ns, POSIX file systems to the nanosecond.
struct FileTime
{
    long long seconds = 0;
    long nanoseconds = 0;

    bool operator==(const FileTime& other) const
    {
        return seconds == other.seconds && nanoseconds == other.nanoseconds;
    }
};
// A sub-second part the platform's file times keep exactly.
#ifdef _WIN32
const long kFineNanoseconds = 789000100;
#else
const long kFineNanoseconds = 789000123;
#endif
// Sets a file's access and modification times; false when that failed.
bool SetFileTimes(const wxString& path, FileTime access, FileTime modification);
FileTime AccessTimeOf(const wxString& path);
FileTime ModificationTimeOf(const wxString& path);

// A fixture from tests/data, by its path relative to that folder.
wxString DataFile(const wxString& relativePath);
std::string DataBytes(const wxString& relativePath);

// The file's bytes with the byte-order mark, the header lines and the data
// lines given one per string, each ended CR LF.
std::string CsvBytes(std::initializer_list<const char*> dataLines);

// The line that ends a run that wrote CSV files in pounds.
extern const std::string kPoundsNote;
// What a run's summary says after it wrote `written` files into `folder`:
// how many and where, `unitNote` (CSV files: which unit to choose at the
// import) and Garmin Connect's import page.
std::string WrittenNote(int written, const wxString& folder, const std::string& unitNote = kPoundsNote);
// What a run says first of the sample exports' unit: pounds, from the BMI.
extern const std::string kPoundsFromBmi;

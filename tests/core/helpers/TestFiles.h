#pragma once

// Files and folders for tests: a scratch folder removed afterwards, whole
// files read and written as bytes, and the fixtures under tests/data.

#include <wx/string.h>

#include <string>
#include <sys/stat.h>

class ScratchFolder
{
public:
    // Readable and searchable by everyone, so that a test can also run
    // code as an unprivileged user inside it.
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const wxString& Path() const { return m_path; }
    // The full path of `name` inside the folder.
    wxString operator/(const wxString& name) const { return m_path + "/" + name; }
    wxString MakeFolder(const wxString& name) const;

private:
    wxString m_path;
};

void WriteBytes(const wxString& path, const std::string& bytes);
std::string ReadBytes(const wxString& path);
bool FileExists(const wxString& path);
struct stat StatOf(const wxString& path);
// The names in a folder, sorted, without "." and "..".
std::string ListFolder(const wxString& path);

// A fixture from tests/data, by its path relative to that folder.
wxString DataFile(const wxString& relativePath);
std::string DataBytes(const wxString& relativePath);

// The file's bytes with the byte-order mark, the header lines and the data
// lines given one per string, each ended CR LF.
std::string CsvBytes(std::initializer_list<const char*> dataLines);

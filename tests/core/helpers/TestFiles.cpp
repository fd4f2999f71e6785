#include "TestFiles.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

ScratchFolder::ScratchFolder()
{
    char pattern[] = "/tmp/quillory-test-XXXXXX";
    if (!mkdtemp(pattern))
        throw std::runtime_error("cannot create a scratch folder");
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

wxString ScratchFolder::MakeFolder(const wxString& name) const
{
    const wxString path = *this / name;
    wxFileName::Mkdir(path, 0755, wxPATH_MKDIR_FULL);
    return path;
}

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
    bytes << file.rdbuf();
    return bytes.str();
}

bool FileExists(const wxString& path)
{
    struct stat status;
    return stat(path.fn_str(), &status) == 0;
}

struct stat StatOf(const wxString& path)
{
    struct stat status = {};
    if (stat(path.fn_str(), &status) != 0)
        ADD_FAILURE() << "cannot stat " << path;
    return status;
}

std::string ListFolder(const wxString& path)
{
    std::vector<std::string> names;
    wxDir folder(path);
    wxString name;
    for (bool found = folder.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN); found;
         found = folder.GetNext(&name))
        names.push_back(name.utf8_string());
    std::sort(names.begin(), names.end());
    std::string list;
    for (const std::string& entry : names)
        list += entry + "\n";
    return list;
}

wxString DataFile(const wxString& relativePath)
{
    return wxString::FromUTF8(QUILLORY_TEST_DATA) + "/" + relativePath;
}

std::string DataBytes(const wxString& relativePath)
{
    return ReadBytes(DataFile(relativePath));
}

std::string CsvBytes(std::initializer_list<const char*> dataLines)
{
    std::string bytes = "\xEF\xBB\xBF" "Body\r\nDate,Weight,BMI,Fat\r\n";
    for (const char* line : dataLines)
        bytes += std::string(line) + "\r\n";
    return bytes;
}

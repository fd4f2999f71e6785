#pragma once

// Small helpers for tests that work on real files: a temporary folder that
// is removed afterwards, and file reading and writing in a line.

#include <wx/arrstr.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/ffile.h>

#include <initializer_list>
#include <string>

class TempFolder
{
public:
    TempFolder()
    {
        const wxString base = wxFileName::CreateTempFileName("quillory-test");
        wxRemoveFile(base);
        wxFileName::Mkdir(base);
        m_path = base;
    }
    ~TempFolder() { wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const wxString& Path() const { return m_path; }

    // The full path of `name` in this folder (or a subfolder, "a/b.json").
    wxString operator/(const wxString& name) const
    {
        wxFileName file(m_path + wxFILE_SEP_PATH + name);
        return file.GetFullPath();
    }

    wxString MakeFolder(const wxString& name) const
    {
        const wxString path = *this / name;
        wxFileName::Mkdir(path, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        return path;
    }

private:
    wxString m_path;
};

inline wxArrayString Paths(std::initializer_list<wxString> paths)
{
    wxArrayString array;
    for (const wxString& path : paths)
        array.Add(path);
    return array;
}

inline void WriteFile(const wxString& path, const std::string& bytes)
{
    wxFFile file(path, "wb");
    file.Write(bytes.data(), bytes.size());
}

inline std::string ReadFile(const wxString& path)
{
    if (!wxFileExists(path))
        return "<missing>";
    wxFFile file(path, "rb");
    std::string bytes(file.Length(), '\0');
    file.Read(&bytes[0], bytes.size());
    return bytes;
}

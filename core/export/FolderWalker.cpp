#include "FolderWalker.h"

#include "FileIdentity.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <set>

#ifndef __WINDOWS__
#include <dirent.h>
#include <sys/stat.h>
#endif

namespace
{
enum class Kind
{
    Folder, // or a link to one
    File,   // anything else that is there, a link to nothing included
    Unreachable
};

Kind KindOf(const wxString& path)
{
#ifdef __WINDOWS__
    if (wxDirExists(path))
        return Kind::Folder;
    return wxFileName::Exists(path, wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW) ? Kind::File : Kind::Unreachable;
#else
    // One look at the name itself, and a second only for a link.
    const wxCharBuffer name = path.fn_str();
    struct stat status;
    if (lstat(name, &status) != 0)
        return Kind::Unreachable;
    if (S_ISLNK(status.st_mode) && stat(name, &status) != 0)
        return Kind::File;
    return S_ISDIR(status.st_mode) ? Kind::Folder : Kind::File;
#endif
}

// The names `folder` lists, "." and ".." aside; false when it cannot be
// read.
bool ListNames(const wxString& folder, std::vector<wxString>& names)
{
#ifdef __WINDOWS__
    wxDir dir;
    {
        wxLogNull quiet; // the caller names the folder
        if (!dir.Open(folder))
            return false;
    }
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN); more;
         more = dir.GetNext(&name))
        names.push_back(name);
#else
    // Read as the toolkit's wxDir reads it, names converted the same way,
    // without the look at each entry's type that it makes and that
    // KindOf makes again.
    DIR* dir = opendir(folder.fn_str());
    if (!dir)
        return false;
    while (const dirent* entry = readdir(dir))
    {
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        names.emplace_back(name, *wxConvFileName);
    }
    closedir(dir);
#endif
    return true;
}

// Adds the names in `folder` to `files` and `folders`, and those the system
// lists but cannot look at to `unreadable`; false when it cannot be read.
bool ReadFolder(const wxString& folder, std::vector<wxString>& files, std::vector<wxString>& folders,
                std::vector<wxString>& unreadable)
{
    std::vector<wxString> names;
    if (!ListNames(folder, names))
        return false;
    const wxString prefix =
        !folder.empty() && wxFileName::IsPathSeparator(folder.Last()) ? folder : folder + wxFILE_SEP_PATH;
    for (const wxString& name : names)
    {
        const wxString path = prefix + name;
        switch (KindOf(path))
        {
        case Kind::Folder:
            folders.push_back(path);
            break;
        case Kind::File:
            files.push_back(path);
            break;
        case Kind::Unreachable:
            unreadable.push_back(path); // listed, yet the system cannot look at it (a path too long)
            break;
        }
    }
    return true;
}

std::vector<wxString> Sorted(std::vector<wxString> paths)
{
    std::sort(paths.begin(), paths.end(), [](const wxString& a, const wxString& b) { return a.Cmp(b) < 0; });
    return paths;
}
} // namespace

std::vector<wxString> FolderWalker::FilesBelow(const wxString& folder, int& unsearchable)
{
    // A folder is told apart from every other by its identity, whatever
    // path (or link) reaches it.
    std::set<FileIdentity> searched;
    std::vector<wxString> pending{folder};
    std::vector<wxString> files;
    std::vector<wxString> unsearched;
    std::vector<wxString> unreachable;
    while (!pending.empty())
    {
        const wxString current = pending.back();
        pending.pop_back();
        const FileIdentity id = FileIdentity::Of(current, true);
        if (id.IsKnown() && !searched.insert(id).second)
            continue;
        if (!id.IsKnown() || !ReadFolder(current, files, pending, unreachable))
            unsearched.push_back(current);
    }
    for (const wxString& path : Sorted(unsearched))
        wxLogError(_("This folder could not be searched:\n%s"), path);
    for (const wxString& path : Sorted(unreachable))
        wxLogError(_("This file or folder cannot be reached (its path is too long, or access is denied):\n%s"),
                   path);
    unsearchable = static_cast<int>(unsearched.size() + unreachable.size());
    return Sorted(files);
}

#include "FolderWalker.h"

#include "FileIdentity.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/translation.h>

#include <algorithm>
#include <set>

namespace
{
// Adds the names in `folder` to `files` and `folders`; false when it cannot
// be read.
bool ReadFolder(const wxString& folder, std::vector<wxString>& files, std::vector<wxString>& folders)
{
    wxDir dir;
    {
        wxLogNull quiet; // the caller names the folder
        if (!dir.Open(folder))
            return false;
    }
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN); more;
         more = dir.GetNext(&name))
    {
        const wxString path = !folder.empty() && wxFileName::IsPathSeparator(folder.Last()) ? folder + name
                                                                         : folder + wxFILE_SEP_PATH + name;
        (wxDirExists(path) ? folders : files).push_back(path);
    }
    return true;
}
} // namespace

std::vector<wxString> FolderWalker::FilesBelow(const wxString& folder)
{
    // A folder is told apart from every other by its identity, whatever
    // path (or link) reaches it.
    std::set<FileIdentity> searched;
    std::vector<wxString> pending{folder};
    std::vector<wxString> files;
    while (!pending.empty())
    {
        const wxString current = pending.back();
        pending.pop_back();
        const FileIdentity id = FileIdentity::Of(current, true);
        if (id.IsKnown() && !searched.insert(id).second)
            continue;
        if (!id.IsKnown() || !ReadFolder(current, files, pending))
            wxLogWarning(_("This folder could not be searched:\n%s"), current);
    }
    std::sort(files.begin(), files.end(), [](const wxString& a, const wxString& b) { return a.Cmp(b) < 0; });
    return files;
}

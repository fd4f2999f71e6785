/*
 * Lists the files in a folder and in all folders below it, sorted by path. The walk uses a stack
 * of pending folders instead of recursion: ReadFolder pushes the subfolders it finds straight onto
 * that stack. Identify gives each folder an id that does not depend on its path, so a link back to
 * a parent cannot make the walk endless. A folder that cannot be identified or opened costs a
 * warning, and the walk goes on.
 */
#include "FolderWalker.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>

#ifdef _WIN32
#include <wx/msw/wrapwin.h>
#else
#include <sys/stat.h>
#endif

namespace
{
// What tells a folder apart from every other, whatever path reaches it:
// its volume and its file number there.
using FolderId = std::pair<std::uint64_t, std::uint64_t>;

#ifdef _WIN32
bool Identify(const wxString& folder, FolderId& id)
{
    // Backup semantics: a folder can be opened so.
    HANDLE handle = ::CreateFileW(folder.wc_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION information;
    const bool ok = ::GetFileInformationByHandle(handle, &information) != 0;
    ::CloseHandle(handle);
    // The file number comes in two 32-bit halves; high 1 and low 2 make 4294967298.
    id = {information.dwVolumeSerialNumber,
          static_cast<std::uint64_t>(information.nFileIndexHigh) << 32 | information.nFileIndexLow};
    return ok;
}
#else
bool Identify(const wxString& folder, FolderId& id)
{
    // stat follows symbolic links, so a link gets the id of the folder it points to.
    struct stat status;
    if (stat(folder.fn_str(), &status) != 0)
        return false;
    id = {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
    return true;
}
#endif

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
    // Hidden names are included. Without wxDIR_DOTDOT the entries "." and ".." are left out, so
    // the walk cannot climb above its start.
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN); more;
         more = dir.GetNext(&name))
    {
        const wxString path = wxFileName(folder, name).GetFullPath();
        (wxDirExists(path) ? folders : files).push_back(path);
    }
    return true;
}
} // namespace

std::vector<wxString> FolderWalker::FilesBelow(const wxString& folder)
{
    std::set<FolderId> searched;
    std::vector<wxString> pending{folder};
    std::vector<wxString> files;
    while (!pending.empty())
    {
        // Copied, because pop_back destroys the element and ReadFolder then adds to the same
        // vector.
        const wxString current = pending.back();
        pending.pop_back();
        FolderId id;
        const bool identified = Identify(current, id);
        // A folder already searched by another path is skipped without a message.
        if (identified && !searched.insert(id).second)
            continue;
        if (!identified || !ReadFolder(current, files, pending))
            wxLogWarning("This folder could not be searched:\n%s", current);
    }
    // Makes the result independent of the order in which the system lists names. Cmp is
    // case-sensitive, so "B" comes before "a".
    std::sort(files.begin(), files.end(), [](const wxString& a, const wxString& b) { return a.Cmp(b) < 0; });
    return files;
}

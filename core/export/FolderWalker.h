#pragma once

#include <wx/string.h>

#include <vector>

// Lists the files of a folder and of all its subfolders.
class FolderWalker
{
public:
    // Every file below `folder`, sorted by path. Links are followed, but a
    // folder reached again (a link to a folder above it, or two links to
    // one folder) is searched only once, so that no loop can hold the
    // search. A folder that cannot be searched, and a name the system lists
    // but cannot look at (deeper than its path limit), is reported as an
    // error, counted in `unsearchable`, and passed over.
    static std::vector<wxString> FilesBelow(const wxString& folder, int& unsearchable);
};

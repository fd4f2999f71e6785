// The window-free part of orvFileCommon: path and name helpers, the write
// check and the standard file error messages.

#include "orvwxFileCommon.h"

#include <wx/log.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>

namespace
{
const int kLastNumberedName = 9999;

// The path as the system will see it: absolute, and on Windows with short
// (8.3) names made the long ones the user sees. No ".." is resolved and no
// "~" or environment variable expanded: those would name another file
// than the one the system opens.
wxFileName SystemPath(const wxString& path)
{
    wxFileName name(orvFileCommon::AbsolutePath(path), wxPATH_NATIVE);
#ifdef __WINDOWS__
    wxLogNull noMessages;
    name.Normalize(wxPATH_NORM_LONG | wxPATH_NORM_SHORTCUT, wxEmptyString, wxPATH_NATIVE);
#endif
    return name;
}

bool HasSeparator(const wxString& path)
{
    return path.Find(wxFILE_SEP_PATH) != wxNOT_FOUND;
}

// A drive root and its "Users" folder are no useful place to start a
// chooser. Only Windows paths carry drive-letter volumes; elsewhere any
// existing folder will do.
bool IsUselessStartFolder(const wxString& result, const wxFileName& folder)
{
    if (result.empty())
        return true;
#ifdef wxHAS_FILESYSTEM_VOLUMES
    if (!folder.HasVolume())
        return true;
    const wxString root = wxFileName::GetVolumeString(static_cast<char>(folder.GetVolume()[0]), wxPATH_GET_SEPARATOR);
    return result == root || result == root + "Users";
#else
    wxUnusedVar(folder);
    return false;
#endif
}
} // namespace

namespace orvFileCommon
{
wxString AbsolutePath(wxString path)
{
    if (path.empty() || wxIsAbsolutePath(path))
        return path;
    wxString absolute = wxFileName::GetCwd();
    if (!absolute.EndsWith(wxFILE_SEP_PATH))
        absolute += wxFILE_SEP_PATH;
    return absolute + path;
}

wxString GetFolderPart(wxString path)
{
    if (!HasSeparator(path))
        return wxString();
    return SystemPath(path).GetPath(wxPATH_GET_VOLUME);
}

wxString GetFileNamePart(wxString path)
{
    if (!HasSeparator(path))
        return path;
    return SystemPath(path).GetFullName();
}

bool NameOrder(const wxString& first, const wxString& second)
{
    return NameOrderKey(first).compare(NameOrderKey(second)) < 0;
}

wxString NameOrderKey(const wxString& name)
{
    return name.Lower();
}

wxString RemoveExtension(wxString text, wxString marker)
{
    const int lastSeparator = text.Find(wxFILE_SEP_PATH, true);
    const int lastDot = text.Find('.', true);
    if (lastDot == wxNOT_FOUND || lastDot == 0 || lastDot < lastSeparator)
        return text; // no extension, or the dot belongs to a folder name

    wxString kept;
    if (marker.empty())
    {
        kept = text.Left(lastDot);
    }
    else
    {
        const int markerAt = text.Find(marker);
        kept = (markerAt > 0 && markerAt > lastSeparator) ? text.Left(markerAt) : text;
    }
    TrimTrailingChars(kept, ".");
    return kept;
}

void TrimTrailingChars(wxString& text, wxString chars)
{
    if (text.empty() || chars.empty())
        return;
    while (!text.empty() && chars.Find(text.Last()) != wxNOT_FOUND)
        text.RemoveLast();
}

wxString GetStartFolder(wxString path)
{
    wxString result = path;
    wxFileName folder;
    folder.AssignDir(path);
    while (!result.empty() && !folder.DirExists())
    {
        if (folder.GetDirCount() > 0)
        {
            folder.RemoveLastDir();
            result = folder.GetPath(wxPATH_GET_VOLUME);
        }
        else
        {
            result.clear();
        }
    }
    if (IsUselessStartFolder(result, folder))
        return wxStandardPaths::Get().GetAppDocumentsDir();
    return result;
}

bool IsTaken(wxString path)
{
    return wxFileName::Exists(path, wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW);
}

bool MakeNumberedFileName(wxFileName& target)
{
    if (!IsTaken(target.GetFullPath()))
        return true;
    const wxString base = target.GetName();
    for (int number = 1; number <= kLastNumberedName; ++number)
    {
        wxFileName candidate(target);
        candidate.SetName(wxString::Format("%s(%i)", base, number));
        if (!IsTaken(candidate.GetFullPath()))
        {
            target = candidate;
            return true;
        }
    }
    return false;
}

bool CanWriteFile(wxFileName target)
{
    const wxString path = target.GetFullPath();
    if (!target.IsOk())
    {
        wxLogError(_("Error - invalid filename:\n%s\n"), path);
        return false;
    }
    if (!target.DirExists())
    {
        wxLogError(_("Error - folder does not exist:\n%s\n"), path);
        return false;
    }
    if (!target.IsDirWritable())
    {
        wxLogError(_("Error - no write permission on this folder:\n%s\n"), path);
        return false;
    }
    if (target.FileExists() && !target.IsFileWritable())
    {
        wxLogError(_("Error - File is in use, or you do not have write permission:\n%s\n"), path);
        return false;
    }
    return true;
}

void OpenFailedMessage(wxString path)
{
    wxLogError(_("Error - Failed to open file:\n%s"), path);
}

void FileNotFoundMessage(wxString path)
{
    wxLogError(_("Error - File not found:\n%s"), path);
}

void FileWriteErrorMessage(wxString path)
{
    wxLogError(_("Error Writing to File:\n%s"), path);
}

void NotAFileMessage(wxString path)
{
    wxLogError(_("Error - This is not a file (it is a folder, pipe, socket or device):\n%s"), path);
}
} // namespace orvFileCommon

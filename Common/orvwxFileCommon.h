#pragma once

// orvFileCommon: the shared file helpers. Path and name helpers, the write
// check and the standard file error messages need no window system; the
// dialog functions at the end are defined in gui/, the part that needs one.

#include <wx/arrstr.h>
#include <wx/filename.h>
#include <wx/string.h>

class wxWindow;

namespace orvFileCommon
{
// Paths are taken as the user gave them: a "~", a "$" or a "%" is part of
// a name, and ".." is left for the system, which resolves it after any
// link before it (so "link/.." is the folder that holds the link's
// target, not the folder that holds the link).

// The path made absolute by putting the current folder in front of it when
// it is relative; nothing else in it changes.
wxString AbsolutePath(wxString path);

// The folder part of a file path, made absolute (no trailing separator
// except for a root), or an empty string for a bare name.
wxString GetFolderPart(wxString path);

// The file name with its extension; a bare name comes back unchanged.
wxString GetFileNamePart(wxString path);

// The order in which files are listed and converted: by name, letter case
// ignored. A sort with it must be stable, so that names that differ only
// in case keep the order they came in.
bool NameOrder(const wxString& first, const wxString& second);
// What NameOrder compares of a name (the name in lower case): a long list
// is sorted faster by keys made once each.
wxString NameOrderKey(const wxString& name);

// The text less its extension (the part from the last "."), or less the
// part from the first occurrence of a non-empty marker; trailing dots go too.
wxString RemoveExtension(wxString text, wxString marker);

// Removes from the end of `text` every character that occurs in `chars`.
void TrimTrailingChars(wxString& text, wxString chars);

// An existing folder to start a chooser in: the path itself, its nearest
// existing parent, or the application's documents folder.
wxString GetStartFolder(wxString path);

// Whether anything at all is at the path: a file, a folder, a pipe, or a
// link, one that leads nowhere included (links are not followed).
bool IsTaken(wxString path);

// Makes `target` a name nothing has yet: unchanged when it is free,
// otherwise "name(N).ext" with the first free N from 1 to 9999. Anything
// takes a name: a file, a folder, a link (one that leads nowhere too), a
// pipe. False when all are taken (target unchanged).
bool MakeNumberedFileName(wxFileName& target);

// Whether `target` may be written; every "no" is logged with its reason.
bool CanWriteFile(wxFileName target);

void OpenFailedMessage(wxString path);
void FileNotFoundMessage(wxString path);
void FileWriteErrorMessage(wxString path);
// For a name that is taken by something other than a file or a link: a
// folder, a pipe, a socket or a device, which is never opened or replaced.
void NotAFileMessage(wxString path);

// Asks what to do with an existing output file: wxID_YES (overwrite),
// wxID_NO (keep it) or wxID_DUPLICATE (save under a numbered name). With
// `applyToAll` given, the buttons for all remaining files are offered too.
int OverwritePrompt(wxWindow* parent, wxString path, bool* applyToAll);

int ChooseMultipleInFiles(wxWindow* parent, wxString wildcard, wxString& folder, wxArrayString& paths,
                          wxString title, wxString acceptLabel);
int ChooseFolder(wxWindow* parent, wxString& folder, wxString title);
} // namespace orvFileCommon

#pragma once

// orvFileCommon: the shared file helpers. Path and name helpers, the write
// check and the standard file error messages need no window system; the
// dialog functions at the end are defined in the GUI part of the module.

#include <wx/arrstr.h>
#include <wx/filename.h>
#include <wx/string.h>

class wxWindow;

namespace orvFileCommon
{
// The normalised folder part of a file path (no trailing separator except
// for a root), or an empty string for a bare name or a path that cannot be
// normalised.
wxString GetFolderPart(wxString path);

// The normalised file name with its extension; a bare name comes back
// unchanged, a path that cannot be normalised gives an empty string.
wxString GetFileNamePart(wxString path);

// The text less its extension (the part from the last "."), or less the
// part from the first occurrence of a non-empty marker; trailing dots go too.
wxString RemoveExtension(wxString text, wxString marker);

// Removes from the end of `text` every character that occurs in `chars`.
void TrimTrailingChars(wxString& text, wxString chars);

// An existing folder to start a chooser in: the path itself, its nearest
// existing parent, or the application's documents folder.
wxString GetStartFolder(wxString path);

// Makes `target` name no existing file: unchanged when it names none yet,
// otherwise "name(N).ext" with the first free N from 1 to 9999. False when
// all are taken (target unchanged).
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

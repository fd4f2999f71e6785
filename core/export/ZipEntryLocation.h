#pragma once

#include "ZipDirectory.h"

#include <wx/longlong.h>
#include <wx/string.h>

#include <cstdint>
#include <cstdio>

class wxMBConv;

// Where one entry lies in a zip archive and what its central directory
// says of it: enough to open it again later without reading the directory
// a second time. The archive's size and modification time, as they were
// when it was read, tell whether it has changed since.
struct ZipEntryLocation
{
    wxString archivePath;
    wxULongLong archiveSize = 0;
    std::int64_t archiveModified = 0; // nanoseconds since 1970
    ZipDirectory::Record entry;
    wxString name; // the entry's name as text, never used as a path
};

// The size and modification time of the open file; false when they cannot
// be read.
bool ReadArchiveStamp(FILE* file, wxULongLong& size, std::int64_t& modified);

// Whether the open archive is still the one `entry` was found in (the same
// size and modification time); logs that it changed when it is not.
bool ArchiveUnchanged(FILE* file, const ZipEntryLocation& entry);

// How the toolkit's zip reader reads entry names.
wxMBConv& ZipNameConversion();

// An entry's name as text: UTF-8, with any byte that is not UTF-8 shown as
// an octal escape such as \351. Names only ever name things to the user.
wxString ZipEntryNameText(const std::string& bytes);

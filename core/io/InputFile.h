#pragma once

#include <wx/string.h>

#include <cstddef>
#include <cstdio>

class wxFFile;

// Opening an export for reading. A name that is no file (a folder, a pipe,
// a socket, a device) is reported as what it is and never opened: a pipe
// would block the run until some other program wrote to it, and a device
// is no export.
namespace InputFile
{
// Opens `path` for reading in binary mode, so that the bytes reach the
// parser as they are on every platform (text mode would end a Windows read
// at a Ctrl-Z byte). False, with the reason logged under the path, when it
// names nothing, no file, or a file that cannot be opened.
bool Open(const wxString& path, wxFFile& file);

// Reads up to `size` bytes of an unbuffered `file` in one call of the
// system's: how many, 0 at its end, -1 on an error.
long long ReadSome(FILE* file, char* into, std::size_t size);

// The length of an open regular file; false for anything else, whose
// length is known only once it has been read.
bool RegularSize(FILE* file, long long& size);
} // namespace InputFile

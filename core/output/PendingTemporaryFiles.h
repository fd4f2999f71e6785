#pragma once

// Named temporary files that are removed when the process is ended while
// they exist: on POSIX systems by SIGINT, SIGTERM or SIGHUP, on Windows by
// Ctrl+C, Ctrl+Break or closing the console. The destructors that remove
// them otherwise never run then. The signals are only caught where they
// would end the process anyway (their action is the default one); after
// the files are removed they do just that.
namespace PendingTemporaryFiles
{
// POSIX: a descriptor of the folder the name is in. Windows names files by
// their full path and ignores it.
using FolderHandle = int;
#ifdef _WIN32
using Name = wchar_t;
#else
using Name = char;
#endif

// Registers `name` (in `folder` on POSIX systems) before the file is
// created: a file of that name left by an earlier process with the same
// process id may be removed with it, a file of anyone else never is.
// Returns a slot for Remove, or -1 when the name is too long or all slots
// are taken (the file is then removed only in the ordinary way).
int Add(FolderHandle folder, const Name* name);

// Forgets the name in `slot` (-1 is ignored); call it once the file has
// been renamed or removed.
void Remove(int slot);
} // namespace PendingTemporaryFiles

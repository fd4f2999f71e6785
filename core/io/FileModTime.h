#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

#ifdef __UNIX__
#include <time.h>
#endif

// A file's modification time, read from one file and given to another
// without touching the other file's access time.
class FileModTime
{
public:
    // False, without a message, when the file's times cannot be read.
    bool Read(const wxString& path);

    // Gives `path` the time read; its access time stays as it was. False
    // when nothing was read or the time could not be set.
    bool ApplyTo(const wxString& path) const;

private:
    bool m_valid = false;
#ifdef __UNIX__
    timespec m_time{}; // to the nanosecond, as the file system keeps it
#elif defined(_WIN32)
    unsigned long long m_time = 0; // FILETIME: 100 ns steps, as Windows keeps it
#else
    wxDateTime m_time;
#endif
};

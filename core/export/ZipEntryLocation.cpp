#include "ZipEntryLocation.h"

#include <wx/strconv.h>

#include <sys/stat.h>

// Windows keeps whole seconds here, which with the size still tells a
// replaced archive apart in practice.
bool ReadArchiveStamp(FILE* file, wxULongLong& size, std::int64_t& modified)
{
#ifdef _WIN32
    struct _stat64 status;
    if (!file || _fstat64(_fileno(file), &status) != 0)
        return false;
    modified = static_cast<std::int64_t>(status.st_mtime) * 1000000000;
#else
    struct stat status;
    if (!file || fstat(fileno(file), &status) != 0)
        return false;
    modified = static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
#endif
    size = static_cast<unsigned long long>(status.st_size);
    return true;
}

wxMBConv& ZipNameConversion()
{
    static wxMBConvUTF8 conversion(wxMBConvUTF8::MAP_INVALID_UTF8_TO_OCTAL);
    return conversion;
}

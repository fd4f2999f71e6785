#pragma once

#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class wxFFile;

// The central directory of a zip archive, read at once: its end record
// (Zip64 too) is found, then the whole directory is read in one piece and
// its records are taken apart in memory. The toolkit's reader takes each
// record with a seek, a read and a time-zone lookup of its own, about 25
// microseconds an entry, which is half a second for the 20,000 entries of a
// Takeout archive; this takes a few milliseconds.
class ZipDirectory
{
public:
    struct Record
    {
        std::string name; // bytes as stored
        std::int64_t offset = 0; // of the local header in the file
        std::int64_t compressedSize = 0;
        std::int64_t size = 0;
        std::uint32_t crc = 0;
        int method = 0;
        int flags = 0;
    };

    enum class Result
    {
        Complete,
        NotAnArchive, // no end record, or no directory where it says
        Damaged       // the records up to the damage have been read
    };

    // Reads the directory of the archive open in `file` and hands its
    // records to `onRecord` in the directory's order; with `wanted`, only
    // those whose name (bytes as stored) it wants, the others not even
    // taken apart.
    static Result Read(wxFFile& file, const std::function<void(const Record&)>& onRecord,
                       const std::function<bool(std::string_view name)>& wanted = nullptr);
};

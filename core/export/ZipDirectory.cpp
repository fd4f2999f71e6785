#include "ZipDirectory.h"

#include "ZipBytes.h"

#include <wx/ffile.h>
#include <wx/log.h>

#include <algorithm>
#include <memory>
#include <string_view>

namespace
{
const std::uint32_t kEndMagic = 0x06054b50;
const std::uint32_t kZip64EndMagic = 0x06064b50;
const std::uint32_t kZip64LocatorMagic = 0x07064b50;
const std::size_t kEndSize = 22;
const std::size_t kZip64EndSize = 56;
const std::size_t kZip64LocatorSize = 20;
const std::size_t kCentralSize = 46;
const std::size_t kMaxCommentSize = 65535;
// 2.5 million entries of 100 bytes; no export comes near it.
const std::int64_t kMaxDirectorySize = std::int64_t(256) << 20;

std::uint64_t Little(const char* bytes, int count)
{
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[i]);
    return value;
}

std::uint16_t Get16(std::string_view bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(ZipBytes::Get16(reinterpret_cast<const unsigned char*>(bytes.data() + at)));
}

std::uint32_t Get32(std::string_view bytes, std::size_t at)
{
    return ZipBytes::Get32(reinterpret_cast<const unsigned char*>(bytes.data() + at));
}

std::uint64_t Get64(std::string_view bytes, std::size_t at)
{
    return Little(bytes.data() + at, 8);
}

bool ReadAt(wxFFile& file, std::int64_t offset, std::size_t count, char* bytes)
{
    wxLogNull quiet; // the caller names the archive
    return offset >= 0 && file.Seek(offset) && file.Read(bytes, count) == count;
}

bool ReadAt(wxFFile& file, std::int64_t offset, std::size_t count, std::string& bytes)
{
    bytes.assign(count, '\0');
    return ReadAt(file, offset, count, &bytes[0]);
}

// Where the directory starts and how long it is, from the end record and,
// for Zip64, the records it points to.
struct DirectoryPlace
{
    std::int64_t endOffset = 0; // of the end record
    std::int64_t offset = 0;
    std::int64_t size = 0;
};

// The end record is the last thing in the file, after which only its
// comment (up to 64 KiB) may follow.
bool FindEnd(wxFFile& file, std::int64_t fileSize, DirectoryPlace& place)
{
    const std::int64_t tailSize = std::min<std::int64_t>(fileSize, kEndSize + kMaxCommentSize);
    std::string tail;
    if (tailSize < static_cast<std::int64_t>(kEndSize) || !ReadAt(file, fileSize - tailSize, tailSize, tail))
        return false;
    for (std::size_t at = tail.size() - kEndSize + 1; at-- > 0;)
    {
        if (Get32(tail, at) != kEndMagic)
            continue;
        place.endOffset = fileSize - tailSize + static_cast<std::int64_t>(at);
        place.size = Get32(tail, at + 12);
        place.offset = Get32(tail, at + 16);
        return true;
    }
    return false;
}

// A Zip64 archive has a locator just before the end record, which points
// to the Zip64 end record with the directory's 64-bit size and offset.
bool ReadZip64End(wxFFile& file, DirectoryPlace& place)
{
    std::string locator;
    if (place.endOffset < static_cast<std::int64_t>(kZip64LocatorSize) ||
        !ReadAt(file, place.endOffset - kZip64LocatorSize, kZip64LocatorSize, locator) ||
        Get32(locator, 0) != kZip64LocatorMagic)
        return true; // not Zip64
    std::string end;
    if (!ReadAt(file, static_cast<std::int64_t>(Get64(locator, 8)), kZip64EndSize, end) ||
        Get32(end, 0) != kZip64EndMagic)
        return false;
    place.size = static_cast<std::int64_t>(Get64(end, 40));
    place.offset = static_cast<std::int64_t>(Get64(end, 48));
    return true;
}

// The 64-bit values of a Zip64 extra field, present in this order for the
// fields whose 32-bit value is all ones.
void ApplyZip64Extra(const char* extra, std::size_t extraLength, ZipDirectory::Record& record, std::uint32_t size32,
                     std::uint32_t compressed32, std::uint32_t offset32)
{
    for (std::size_t at = 0; at + 4 <= extraLength;)
    {
        const std::uint64_t id = Little(extra + at, 2);
        const std::size_t length = Little(extra + at + 2, 2);
        const std::size_t end = std::min(extraLength, at + 4 + length);
        at += 4;
        if (id == 1)
        {
            for (auto [field, value] : {std::pair<std::int64_t*, std::uint32_t>{&record.size, size32},
                                        {&record.compressedSize, compressed32},
                                        {&record.offset, offset32}})
            {
                if (value != 0xFFFFFFFFu || at + 8 > end)
                    continue;
                *field = static_cast<std::int64_t>(Little(extra + at, 8));
                at += 8;
            }
            return;
        }
        at = end;
    }
}

// Where the record at `at` ends; false when there is none.
bool RecordEnd(std::string_view directory, std::size_t at, std::size_t& next)
{
    if (at + kCentralSize > directory.size() || Get32(directory, at) != ZipBytes::kCentralSignature)
        return false;
    next = at + kCentralSize + Get16(directory, at + 28) + Get16(directory, at + 30) + Get16(directory, at + 32);
    return next <= directory.size();
}

std::string_view NameOf(std::string_view directory, std::size_t at)
{
    return directory.substr(at + kCentralSize, Get16(directory, at + 28));
}

// Takes apart the record at `at`, which RecordEnd found whole.
void ParseRecord(std::string_view directory, std::size_t at, ZipDirectory::Record& record)
{
    const std::size_t nameLength = Get16(directory, at + 28);
    const std::size_t extraLength = Get16(directory, at + 30);
    record.flags = Get16(directory, at + 8);
    record.method = Get16(directory, at + 10);
    record.crc = Get32(directory, at + 16);
    const std::uint32_t compressed32 = Get32(directory, at + 20);
    const std::uint32_t size32 = Get32(directory, at + 24);
    const std::uint32_t offset32 = Get32(directory, at + 42);
    record.compressedSize = compressed32;
    record.size = size32;
    record.offset = offset32;
    record.name.assign(directory.data() + at + kCentralSize, nameLength);
    ApplyZip64Extra(directory.data() + at + kCentralSize + nameLength, extraLength, record, size32, compressed32,
                    offset32);
}
} // namespace

ZipDirectory::Result ZipDirectory::Read(wxFFile& file, const std::function<void(const Record&)>& onRecord,
                                       const std::function<bool(std::string_view name)>& wanted)
{
    const wxFileOffset fileSize = file.Length();
    DirectoryPlace place;
    if (fileSize <= 0 || !FindEnd(file, fileSize, place) || !ReadZip64End(file, place) || place.size < 0 ||
        place.size > kMaxDirectorySize || place.size > place.endOffset)
        return Result::NotAnArchive;
    // The directory, a few MB for a large export, is read into a block
    // that is not cleared first.
    const std::size_t size = static_cast<std::size_t>(place.size);
    const std::unique_ptr<char[]> block(new char[size ? size : 1]);
    if (!ReadAt(file, place.offset, size, block.get()))
        return Result::NotAnArchive;
    const std::string_view directory(block.get(), size);
    if (size > 0 && (size < 4 || Get32(directory, 0) != ZipBytes::kCentralSignature))
        return Result::NotAnArchive;
    Record record;
    for (std::size_t at = 0, next = 0; at < directory.size(); at = next)
    {
        if (!RecordEnd(directory, at, next))
            return Result::Damaged;
        if (wanted && !wanted(NameOf(directory, at)))
            continue;
        ParseRecord(directory, at, record);
        onRecord(record);
    }
    return Result::Complete;
}

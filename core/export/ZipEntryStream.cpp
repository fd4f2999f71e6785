#include "ZipEntryStream.h"

#include "InputFile.h"
#include "ZipBytes.h"
#include "ZipEntryLimits.h"

#include <wx/log.h>
#include <wx/translation.h>

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace
{
// A zip entry made from a location that was read before: the offset of its
// local header is all the archive stream needs to open it again.
class LocatedZipEntry : public wxZipEntry
{
public:
    explicit LocatedZipEntry(const ZipEntryLocation& location)
        : wxZipEntry(wxEmptyString, wxDateTime(), location.entry.size)
    {
        const ZipDirectory::Record& entry = location.entry;
        SetName(location.name, wxPATH_UNIX);
        SetOffset(entry.offset);
        SetKey(entry.offset);
        SetCompressedSize(entry.compressedSize);
        SetCrc(entry.crc);
        SetMethod(entry.method);
        SetFlags(entry.flags);
    }
};

void DamagedMessage(const wxString& messageName)
{
    wxLogError(_("The zip archive is damaged: this file in it cannot be read:\n%s"), messageName);
}

// A data descriptor after the packed bytes: an optional signature, then
// the CRC-32, the packed size and the size.
constexpr std::uint32_t kDescriptorSignature = 0x08074b50;
constexpr std::size_t kDescriptorSize = 16;
constexpr int kSumsFollowFlag = 8;

using ZipBytes::Get16;
using ZipBytes::Get32;
using ZipBytes::kCentralSignature;
using ZipBytes::kLocalCrc;
using ZipBytes::kLocalFlags;
using ZipBytes::kLocalHeaderSize;
using ZipBytes::kLocalMethod;
using ZipBytes::kLocalNameLength;
using ZipBytes::kLocalSignature;
using ZipBytes::SeekTo;

// Whether `sums` (CRC-32, packed size, size) are those of `entry`.
bool SameSums(const unsigned char* sums, const ZipDirectory::Record& entry)
{
    return Get32(sums) == entry.crc && Get32(sums + 4) == entry.compressedSize && Get32(sums + 8) == entry.size;
}

// Unpacks raw deflate data in one call of zlib's, straight into `out`:
// true when they end exactly there. Bytes after the end of the packed
// stream are not looked at, as the toolkit does not look at them either.
bool Inflate(const char* packed, std::size_t packedSize, void* out, std::size_t size)
{
    if (packedSize > std::numeric_limits<uInt>::max() || size > std::numeric_limits<uInt>::max())
        return false;
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return false;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed));
    stream.avail_in = static_cast<uInt>(packedSize);
    stream.next_out = static_cast<Bytef*>(out);
    stream.avail_out = static_cast<uInt>(size);
    const int result = inflate(&stream, Z_FINISH);
    const bool ended = result == Z_STREAM_END && stream.total_out == size;
    inflateEnd(&stream);
    return ended;
}
} // namespace

ZipEntryStream::ZipEntryStream(const ZipEntryLocation& entry, const wxString& messageName)
    : m_entry(entry), m_messageName(messageName), m_limit(ZipEntryLimits::MaxSizeFor(entry.entry.compressedSize)),
      m_expectedSize(entry.entry.size), m_expectedCrc(entry.entry.crc)
{
}

void ZipEntryStream::TooLargeMessage(const wxString& messageName)
{
    wxLogError(_("A file in the zip archive unpacks to more than any export holds; it is not read:\n%s"), messageName);
}

std::unique_ptr<wxInputStream> ZipEntryStream::Open(const ZipEntryLocation& entry, const wxString& messageName)
{
    std::unique_ptr<ZipEntryStream> stream(new ZipEntryStream(entry, messageName));
    if (!InputFile::Open(entry.archivePath, stream->m_archive))
        return nullptr;
    if (!ArchiveUnchanged(stream->m_archive.fp(), entry))
        return nullptr;
    // A local header that is not there is left to the toolkit, which
    // reports it as it always did.
    if (!stream->FindData() && !stream->OpenEntry())
    {
        DamagedMessage(messageName);
        return nullptr;
    }
    return stream;
}

bool ZipEntryStream::FindData()
{
    unsigned char header[kLocalHeaderSize];
    FILE* file = m_archive.fp();
    if (!SeekTo(file, m_entry.entry.offset) || std::fread(header, 1, sizeof header, file) != sizeof header ||
        Get32(header) != kLocalSignature)
        return false;
    m_localFlags = static_cast<int>(Get16(header + kLocalFlags));
    m_dataOffset = m_entry.entry.offset + static_cast<std::int64_t>(kLocalHeaderSize) +
                   Get16(header + kLocalNameLength) + Get16(header + kLocalNameLength + 2);
    m_localAgrees = LocalHeaderAgrees(header);
    // A name or extra field cut short by the end of the archive.
    return m_dataOffset <= static_cast<std::int64_t>(m_entry.archiveSize.GetValue());
}

// The toolkit unpacks by the local header's method and checks the bytes
// against its sums (or those of a data descriptor after the data, when its
// flag says so), and this stream against the central directory's: reading
// whole is only done when they are the same, so that both ways of reading
// refuse the same entries.
bool ZipEntryStream::LocalHeaderAgrees(const unsigned char* header) const
{
    const ZipDirectory::Record& entry = m_entry.entry;
    if (Get16(header + kLocalMethod) != static_cast<std::uint32_t>(entry.method))
        return false;
    if (!(Get16(header + kLocalFlags) & kSumsFollowFlag))
        return SameSums(header + kLocalCrc, entry);
    // With the sums following, a packed size or size given here (always,
    // for a stored entry) still bounds the toolkit's reading.
    const std::uint32_t packed = Get32(header + kLocalCrc + 4);
    const std::uint32_t size = Get32(header + kLocalCrc + 8);
    const bool stored = entry.method == wxZIP_METHOD_STORE;
    return ((packed == 0 && !stored) || packed == entry.compressedSize) && ((size == 0 && !stored) || size == entry.size);
}

bool ZipEntryStream::OpenEntry()
{
    wxLogNull quiet; // the toolkit's messages do not name the archive
    m_file = std::make_unique<wxFFileInputStream>(m_archive);
    m_zip = std::make_unique<wxZipInputStream>(*m_file, ZipNameConversion());
    LocatedZipEntry located(m_entry);
    return m_zip->OpenEntry(located);
}

bool ZipEntryStream::ReadWhole(void* buffer)
{
    const ZipDirectory::Record& entry = m_entry.entry;
    const std::size_t size = static_cast<std::size_t>(m_expectedSize);
    FILE* file = m_archive.fp();
    // Packed bytes said to run past the archive's end are left to the
    // toolkit, without taking memory for them.
    if (!m_localAgrees || m_expectedSize > m_limit ||
        entry.compressedSize > static_cast<std::int64_t>(m_entry.archiveSize.GetValue()) - m_dataOffset ||
        !SeekTo(file, m_dataOffset))
        return false;
    if (entry.method == wxZIP_METHOD_STORE)
    {
        if (entry.compressedSize != m_expectedSize || std::fread(buffer, 1, size, file) != size)
            return false;
    }
    else
    {
        const std::size_t packedSize = static_cast<std::size_t>(entry.compressedSize);
        const std::unique_ptr<char[]> packed(new (std::nothrow) char[packedSize ? packedSize : 1]);
        if (entry.method != wxZIP_METHOD_DEFLATE || !packed || std::fread(packed.get(), 1, packedSize, file) != packedSize ||
            !Inflate(packed.get(), packedSize, buffer, size))
            return false;
    }
    return size <= std::numeric_limits<uInt>::max() &&
           crc32(0, static_cast<const Bytef*>(buffer), static_cast<uInt>(size)) == m_expectedCrc && DescriptorAgrees();
}

// A data descriptor follows the packed bytes when the local header's flag
// says so, with or without its signature; its sums must be the central
// directory's.
bool ZipEntryStream::DescriptorAgrees()
{
    if (!(m_localFlags & kSumsFollowFlag))
        return true;
    unsigned char descriptor[kDescriptorSize] = {};
    const std::size_t count = std::fread(descriptor, 1, sizeof descriptor, m_archive.fp());
    const ZipDirectory::Record& entry = m_entry.entry;
    // A CRC-32 or a size equal to a signature could be taken either way.
    for (const std::int64_t value : {std::int64_t(entry.crc), entry.size})
    {
        if (value == kDescriptorSignature || value == kLocalSignature || value == kCentralSignature)
            return false;
    }
    if (Get32(descriptor) == kDescriptorSignature)
        return count == kDescriptorSize && SameSums(descriptor + 4, entry);
    return count >= kDescriptorSize - 4 && SameSums(descriptor, entry);
}

wxFileOffset ZipEntryStream::GetLength() const
{
    return m_expectedSize < m_limit ? m_expectedSize : m_limit;
}

// One byte more than allowed (or than the central directory gives) is
// asked for, so that an entry of exactly that size still reads to its end,
// and one that gives more is known as soon as it does.
size_t ZipEntryStream::OnSysRead(void* buffer, size_t size)
{
    if (m_lasterror != wxSTREAM_NO_ERROR)
        return 0; // the end, or an error already reported
    const std::int64_t room = GetLength() - m_delivered + 1;
    if (static_cast<std::int64_t>(size) > room)
        size = static_cast<size_t>(room);
    if (!m_zip && !m_unpacked && m_delivered == 0)
    {
        if (static_cast<std::int64_t>(size) == room)
        {
            m_unpacked = ReadWhole(buffer);
            if (m_unpacked)
                return Delivered(static_cast<size_t>(m_expectedSize));
        }
        else if (m_expectedSize <= kLargestHeld)
        {
            m_held.reset(new (std::nothrow) char[m_expectedSize > 0 ? static_cast<size_t>(m_expectedSize) : 1]);
            m_unpacked = m_held && ReadWhole(m_held.get());
            if (!m_unpacked)
                m_held.reset();
        }
    }
    if (m_unpacked)
    {
        const size_t count = static_cast<size_t>(std::min<std::int64_t>(size, m_expectedSize - m_delivered));
        if (m_held)
            std::memcpy(buffer, m_held.get() + m_delivered, count);
        return Delivered(count);
    }
    if (!m_zip && !OpenEntry())
    {
        DamagedMessage(m_messageName);
        m_lasterror = wxSTREAM_READ_ERROR;
        return 0;
    }
    return ReadStreamed(buffer, size);
}

// Bytes unpacked whole and checked: the end comes once they are all given.
size_t ZipEntryStream::Delivered(size_t count)
{
    m_delivered += static_cast<std::int64_t>(count);
    m_lasterror = count == 0 ? wxSTREAM_EOF : wxSTREAM_NO_ERROR;
    return count;
}

size_t ZipEntryStream::ReadStreamed(void* buffer, size_t size)
{
    size_t count = 0;
    wxStreamError error = wxSTREAM_NO_ERROR;
    {
        wxLogNull quiet;
        count = m_zip->Read(buffer, size).LastRead();
        error = m_zip->GetLastError();
    }
    m_delivered += static_cast<std::int64_t>(count);
    if (m_delivered > m_limit)
    {
        TooLargeMessage(m_messageName);
        m_lasterror = wxSTREAM_READ_ERROR;
        return 0;
    }
    m_crc = crc32(m_crc, static_cast<const Bytef*>(buffer), static_cast<uInt>(count));
    if (m_delivered > m_expectedSize)
        error = wxSTREAM_READ_ERROR; // more than the central directory gives
    else if (error == wxSTREAM_EOF && (m_delivered != m_expectedSize || m_crc != m_expectedCrc))
        error = wxSTREAM_READ_ERROR; // the toolkit checked against a data descriptor that disagrees
    if (error == wxSTREAM_READ_ERROR)
        DamagedMessage(m_messageName);
    m_lasterror = error;
    return count;
}

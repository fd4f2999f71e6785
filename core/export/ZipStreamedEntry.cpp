/*
 * Unpacks an entry of a zip archive piece by piece, holding one block of packed bytes at a time.
 * Open checks the archive's stamp, then FindData checks the local header and leaves the file at
 * the first packed byte. From there OnSysRead reads straight on, so nothing else may move the file
 * position. Stored bytes go directly into the caller's buffer, while deflated ones pass through
 * FillInput and zlib. Delivered keeps the running size and CRC-32, which must match the
 * directory's before the end is reported.
 */
#include "ZipStreamedEntry.h"

#include "InputFile.h"
#include "ZipBytes.h"

#include <wx/log.h>
#include <wx/translation.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace
{
constexpr std::size_t kInputBlock = std::size_t(64) << 10;
using ZipBytes::kLocalHeaderSize;
using ZipBytes::kLocalMethod;
using ZipBytes::kLocalNameLength;
using ZipBytes::SeekTo;
} // namespace

ZipStreamedEntry::ZipStreamedEntry(const ZipEntryLocation& entry, const wxString& messageName)
    : m_entry(entry), m_messageName(messageName), m_packedLeft(entry.entry.compressedSize)
{
}

ZipStreamedEntry::~ZipStreamedEntry()
{
    // True from a successful inflateInit2 until inflateEnd, so a stream given up halfway frees
    // zlib's state here and a finished one does not free it twice.
    if (m_inflating)
        inflateEnd(&m_zlib);
}

std::unique_ptr<wxInputStream> ZipStreamedEntry::Open(const ZipEntryLocation& entry, const wxString& messageName)
{
    std::unique_ptr<ZipStreamedEntry> stream(new ZipStreamedEntry(entry, messageName));
    if (!InputFile::Open(entry.archivePath, stream->m_archive))
        return nullptr;
    if (!ArchiveUnchanged(stream->m_archive.fp(), entry))
        return nullptr;
    if (!stream->FindData())
    {
        wxLogError(_("The zip archive is damaged: this file in it cannot be read:\n%s"), messageName);
        return nullptr;
    }
    return stream;
}

// The local header must be there and name the central directory's packing;
// the packed bytes that follow it must lie within the archive.
bool ZipStreamedEntry::FindData()
{
    const ZipDirectory::Record& entry = m_entry.entry;
    unsigned char header[kLocalHeaderSize];
    FILE* file = m_archive.fp();
    if (!SeekTo(file, entry.offset) || std::fread(header, 1, sizeof header, file) != sizeof header ||
        ZipBytes::Get32(header) != ZipBytes::kLocalSignature ||
        ZipBytes::Get16(header + kLocalMethod) != static_cast<std::uint32_t>(entry.method))
        return false;
    // Reading a stored entry ends when m_packedLeft runs out, so the two sizes must be the same.
    if (entry.method == wxZIP_METHOD_STORE && entry.compressedSize != entry.size)
        return false;
    if (entry.method != wxZIP_METHOD_STORE && entry.method != wxZIP_METHOD_DEFLATE)
        return false;
    // The lengths come from the local header, since its extra field may differ from the central
    // directory's. With an offset of 1000, a 30-byte header, a 10-byte name and 20 extra bytes,
    // the data begin at 1060.
    const std::int64_t data = entry.offset + static_cast<std::int64_t>(kLocalHeaderSize) +
                              ZipBytes::Get16(header + kLocalNameLength) +
                              ZipBytes::Get16(header + kLocalNameLength + 2);
    const std::int64_t archiveSize = static_cast<std::int64_t>(m_entry.archiveSize.GetValue());
    // Subtracting from the archive's size, once data is known to lie within it, avoids the
    // overflow that adding a huge packed size could cause.
    if (data > archiveSize || entry.compressedSize > archiveSize - data || !SeekTo(file, data))
        return false;
    m_input.reset(new unsigned char[kInputBlock]);
    if (entry.method == wxZIP_METHOD_DEFLATE)
    {
        // Negative window bits select raw deflate data, which is what a zip holds, without zlib's
        // header and checksum.
        if (inflateInit2(&m_zlib, -MAX_WBITS) != Z_OK)
            return false;
        m_inflating = true;
    }
    return true;
}

// Call this once zlib has used up its input, because the block is overwritten. An entry of 150000
// packed bytes comes in as 65536, 65536 and 18928.
bool ZipStreamedEntry::FillInput()
{
    if (m_packedLeft == 0)
        return false;
    const std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(m_packedLeft, kInputBlock));
    const std::size_t read = std::fread(m_input.get(), 1, want, m_archive.fp());
    if (read != want)
        return false;
    m_packedLeft -= static_cast<std::int64_t>(read);
    m_zlib.next_in = m_input.get();
    m_zlib.avail_in = static_cast<uInt>(read);
    return true;
}

size_t ZipStreamedEntry::Damaged()
{
    wxLogError(_("The zip archive is damaged: this file in it cannot be read:\n%s"), m_messageName);
    m_lasterror = wxSTREAM_READ_ERROR;
    return 0;
}

// The end comes only with every byte the directory gives, of its CRC-32.
size_t ZipStreamedEntry::Delivered(const void* buffer, size_t count)
{
    m_delivered += static_cast<std::int64_t>(count);
    if (m_delivered > m_entry.entry.size)
        return Damaged();
    // Continues from the previous CRC, so each piece must pass through here once and in order.
    m_crc = crc32(m_crc, static_cast<const Bytef*>(buffer), static_cast<uInt>(count));
    m_lasterror = wxSTREAM_NO_ERROR;
    return count;
}

size_t ZipStreamedEntry::OnSysRead(void* buffer, size_t size)
{
    if (m_lasterror != wxSTREAM_NO_ERROR)
        return 0;
    // zlib counts in uInt. A larger request is answered with fewer bytes, and the caller reads
    // again for the rest.
    size = std::min<size_t>(size, std::numeric_limits<uInt>::max());
    const ZipDirectory::Record& entry = m_entry.entry;
    // Also taken by a deflated entry that has ended: m_packedLeft is 0 by then, so the next read
    // reports the end.
    if (!m_inflating)
    {
        // Stored: the bytes as they are, as many as the directory gives.
        const std::size_t want = static_cast<std::size_t>(std::min<std::int64_t>(m_packedLeft, size));
        if (want == 0)
        {
            // The CRC-32 is known once all bytes are out, so a reader may already hold damaged
            // data and must wait for the end before relying on it.
            if (m_crc != entry.crc)
                return Damaged();
            m_lasterror = wxSTREAM_EOF;
            return 0;
        }
        if (std::fread(buffer, 1, want, m_archive.fp()) != want)
            return Damaged();
        m_packedLeft -= static_cast<std::int64_t>(want);
        return Delivered(buffer, want);
    }
    m_zlib.next_out = static_cast<Bytef*>(buffer);
    m_zlib.avail_out = static_cast<uInt>(size);
    // zlib may take in packed bytes without giving any out yet, so this goes on until there is
    // something to return.
    while (m_zlib.avail_out == size)
    {
        if (m_zlib.avail_in == 0 && !FillInput())
            return Damaged(); // the packed bytes end before the stream does
        const int result = inflate(&m_zlib, Z_NO_FLUSH);
        const size_t count = size - m_zlib.avail_out;
        if (result == Z_STREAM_END)
        {
            // The last piece is checked before it is returned, unlike those before it.
            if (Delivered(buffer, count) != count || m_delivered != entry.size || m_crc != entry.crc)
                return Damaged();
            inflateEnd(&m_zlib);
            m_inflating = false;
            m_packedLeft = 0;
            // The previous read may have taken the last bytes exactly, leaving just the end marker
            // for this one.
            if (count == 0)
            {
                m_lasterror = wxSTREAM_EOF;
                return 0;
            }
            return count;
        }
        // Z_BUF_ERROR means that no progress was possible, which more input can cure; other codes
        // are final.
        if (result != Z_OK && result != Z_BUF_ERROR)
            return Damaged();
        if (count > 0)
            return Delivered(buffer, count);
    }
    return 0;
}

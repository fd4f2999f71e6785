#pragma once

#include "ZipEntryLocation.h"

#include <wx/ffile.h>
#include <wx/stream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <cstdio>
#include <memory>

// The unpacked bytes of one entry of a zip archive, read in place: the
// archive is opened again for each entry, its directory is not read again,
// and nothing is written to disk. Reading ends with an error (logged) once
// the entry gives more than ZipEntryLimits allow, whatever its headers
// claim, or when its data turn out to be damaged: its unpacked bytes must
// have the size and CRC-32 of its central directory record, whatever a
// local header or a data descriptor says.
//
// A reader that takes the whole entry in one read (as InputBytes does) has
// it unpacked straight into its block: the packed bytes read in one piece,
// unpacked and checked in one pass each (zlib), without the toolkit's
// stream layers and their second check. A reader taking smaller
// pieces (a line reader) has an entry of up to kLargestHeld bytes unpacked
// so into a block of the stream's, so that both read the same entries.
// Whatever that does not read to an entry of the right size and CRC-32,
// or whose local header disagrees with the central directory, is read by
// the toolkit's zip stream, from the start, so that what is wrong is found
// and reported as it always was.
class ZipEntryStream : public wxInputStream
{
public:
    // Null, with the reason logged, when the archive has changed since the
    // entry was found, cannot be opened, or holds no such entry. Messages
    // name the entry by `messageName`.
    static std::unique_ptr<wxInputStream> Open(const ZipEntryLocation& entry, const wxString& messageName);

    // The message for an entry refused for its size or packing.
    static void TooLargeMessage(const wxString& messageName);

    ZipEntryStream(const ZipEntryStream&) = delete;
    ZipEntryStream& operator=(const ZipEntryStream&) = delete;

    // The largest entry unpacked whole for a reader taking small pieces:
    // 16 MiB, more than decades of Google Health readings take as CSV.
    static constexpr std::int64_t kLargestHeld = std::int64_t(16) << 20;

    // The size the central directory gives (never more than the limit), so
    // that a reader holding the entry takes one block of that size instead
    // of growing one as it reads.
    wxFileOffset GetLength() const override;

protected:
    size_t OnSysRead(void* buffer, size_t size) override;

private:
    ZipEntryStream(const ZipEntryLocation& entry, const wxString& messageName);
    // Where the entry's data begin, from its local header; false when the
    // header is not there to be read.
    bool FindData();
    // The toolkit's stream on the entry, from its start.
    bool OpenEntry();
    // Unpacks the whole entry into `buffer`; true only when it gives the
    // size and CRC-32 of its central directory record.
    bool ReadWhole(void* buffer);
    bool LocalHeaderAgrees(const unsigned char* header) const;
    bool DescriptorAgrees();
    size_t ReadStreamed(void* buffer, size_t size);
    size_t Delivered(size_t count);

    wxFFile m_archive;
    ZipEntryLocation m_entry;
    std::int64_t m_dataOffset = -1;
    int m_localFlags = 0;
    bool m_localAgrees = false; // the local header's method and sums are the central directory's
    std::unique_ptr<wxFFileInputStream> m_file; // the toolkit's reading, once needed
    std::unique_ptr<wxZipInputStream> m_zip;
    wxString m_messageName;
    std::int64_t m_limit;
    std::int64_t m_delivered = 0;
    bool m_unpacked = false; // all of it, by ReadWhole
    std::unique_ptr<char[]> m_held; // unpacked for a reader taking small pieces
    std::int64_t m_expectedSize;
    std::uint32_t m_expectedCrc;
    unsigned long m_crc = 0; // zlib's CRC-32 of the bytes delivered so far
};

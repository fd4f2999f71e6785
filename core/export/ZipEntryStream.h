#pragma once

#include "ZipEntryLocation.h"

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

    // The size the central directory gives (never more than the limit), so
    // that a reader holding the entry takes one block of that size instead
    // of growing one as it reads.
    wxFileOffset GetLength() const override;

protected:
    size_t OnSysRead(void* buffer, size_t size) override;

private:
    ZipEntryStream(FILE* archive, const ZipEntryLocation& entry, const wxString& messageName); // owns `archive`
    bool OpenEntry(const ZipEntryLocation& entry);

    wxFFileInputStream m_file;
    wxZipInputStream m_zip;
    wxString m_messageName;
    std::int64_t m_limit;
    std::int64_t m_delivered = 0;
    std::int64_t m_expectedSize;
    std::uint32_t m_expectedCrc;
    unsigned long m_crc = 0; // zlib's CRC-32 of the bytes delivered so far
};

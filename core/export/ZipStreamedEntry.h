#pragma once

#include "ZipEntryLocation.h"

#include <wx/ffile.h>
#include <wx/stream.h>

#include <zlib.h>

#include <memory>

// The unpacked bytes of one large entry of a zip archive, unpacked by zlib
// as they are read, a block at a time: an entry of gigabytes (the Health
// app's export.xml) is never held whole, so no limit on its size applies.
// Its bytes must be exactly as many as its central directory record says,
// with its CRC-32, and its local header must name the same packing; reading
// ends with an error (logged naming the entry) as soon as they are not.
class ZipStreamedEntry : public wxInputStream
{
public:
    // Null, with the reason logged, when the archive has changed since the
    // entry was found, cannot be opened, or its local header is not there.
    static std::unique_ptr<wxInputStream> Open(const ZipEntryLocation& entry, const wxString& messageName);

    ~ZipStreamedEntry() override;
    ZipStreamedEntry(const ZipStreamedEntry&) = delete;
    ZipStreamedEntry& operator=(const ZipStreamedEntry&) = delete;

    // The unpacked size the central directory gives.
    wxFileOffset GetLength() const override { return static_cast<wxFileOffset>(m_entry.entry.size); }

protected:
    size_t OnSysRead(void* buffer, size_t size) override;

private:
    ZipStreamedEntry(const ZipEntryLocation& entry, const wxString& messageName);
    bool FindData();
    // Packed bytes into the input block; false at the end of the entry's.
    bool FillInput();
    size_t Damaged();
    size_t Delivered(const void* buffer, size_t count);

    wxFFile m_archive;
    ZipEntryLocation m_entry;
    wxString m_messageName;
    z_stream m_zlib{};
    bool m_inflating = false;
    std::unique_ptr<unsigned char[]> m_input;
    std::int64_t m_packedLeft = 0; // packed bytes not yet read from the archive
    std::int64_t m_delivered = 0;
    unsigned long m_crc = 0;
};

#include "ZipEntryStream.h"

#include "InputFile.h"
#include "ZipEntryLimits.h"

#include <wx/log.h>
#include <wx/translation.h>

#include <zlib.h>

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
} // namespace

ZipEntryStream::ZipEntryStream(FILE* archive, const ZipEntryLocation& entry, const wxString& messageName)
    : m_file(archive), m_zip(m_file, ZipNameConversion()), m_messageName(messageName),
      m_limit(ZipEntryLimits::MaxSizeFor(entry.entry.compressedSize)), m_expectedSize(entry.entry.size),
      m_expectedCrc(entry.entry.crc)
{
}

void ZipEntryStream::TooLargeMessage(const wxString& messageName)
{
    wxLogError(_("A file in the zip archive unpacks to more than any export holds; it is not read:\n%s"), messageName);
}

std::unique_ptr<wxInputStream> ZipEntryStream::Open(const ZipEntryLocation& entry, const wxString& messageName)
{
    wxFFile archive;
    if (!InputFile::Open(entry.archivePath, archive))
        return nullptr;
    std::unique_ptr<ZipEntryStream> stream(new ZipEntryStream(archive.Detach(), entry, messageName));
    wxULongLong size;
    std::int64_t modified = 0;
    if (!ReadArchiveStamp(stream->m_file.GetFile()->fp(), size, modified) || size != entry.archiveSize ||
        modified != entry.archiveModified)
    {
        wxLogError(_("The zip archive has changed since it was read; choose it again:\n%s"), entry.archivePath);
        return nullptr;
    }
    if (!stream->OpenEntry(entry))
    {
        DamagedMessage(messageName);
        return nullptr;
    }
    return stream;
}

bool ZipEntryStream::OpenEntry(const ZipEntryLocation& entry)
{
    wxLogNull quiet; // the toolkit's messages do not name the archive
    LocatedZipEntry located(entry);
    return m_zip.OpenEntry(located);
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
    size_t count = 0;
    wxStreamError error = wxSTREAM_NO_ERROR;
    {
        wxLogNull quiet;
        count = m_zip.Read(buffer, size).LastRead();
        error = m_zip.GetLastError();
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

/*
 * Lists the export files in a zip archive from what its entries declare. Scan checks that the
 * archive exists, ReadDirectory walks the entries, and Consider picks those whose base name
 * matches a known export and puts the readable ones in the weight or the body fat list. Encrypted
 * and unsupported entries are counted in Readable and reported together at the end, while
 * oversized ones are reported at once. A damaged archive makes Scan return false, yet the files
 * found before the damage stay listed.
 */
#include "ZipArchiveScanner.h"

#include "ExportFileName.h"
#include "ZipEntryLimits.h"
#include "ZipEntryStream.h"
#include "orvwxFileCommon.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <algorithm>

namespace
{
// Traditional and strong encryption both set the first flag bit.
const int kEncryptedFlag = wxZIP_ENCRYPTED;

// "1 file of the export in this zip archive is", "2 files ... are".
wxString FilesInArchive(int count)
{
    return wxString::Format(count == 1 ? "%d file of the export in this zip archive is"
                                       : "%d files of the export in this zip archive are",
                            count);
}

bool ByEntryName(const ExportFile& a, const ExportFile& b)
{
    return a.EntryName().Cmp(b.EntryName()) < 0;
}
} // namespace

ZipArchiveScanner::ZipArchiveScanner(const wxString& archivePath)
{
    m_archive.archivePath = archivePath;
}

bool ZipArchiveScanner::Scan()
{
    const wxString& path = m_archive.archivePath;
    if (!wxFileName::FileExists(path))
    {
        orvFileCommon::FileNotFoundMessage(path);
        return false;
    }
    const bool read = ReadDirectory();
    // Done after a failed read too, since the lists may hold files found before the damage.
    // Entries of the same name keep their archive order.
    std::stable_sort(m_weightFiles.begin(), m_weightFiles.end(), ByEntryName);
    std::stable_sort(m_bodyFatFiles.begin(), m_bodyFatFiles.end(), ByEntryName);
    ReportRefused();
    return read;
}

bool ZipArchiveScanner::ReadDirectory()
{
    const wxString& path = m_archive.archivePath;
    wxFFileInputStream file(path, "rb");
    // The stamp goes into m_archive before any entry is considered, because Consider copies
    // m_archive into each location.
    if (!file.IsOk() || !ReadArchiveStamp(path, m_archive.archiveSize, m_archive.archiveModified))
    {
        orvFileCommon::OpenFailedMessage(path);
        return false;
    }
    wxZipInputStream zip(file, ZipNameConversion());
    for (;;)
    {
        std::unique_ptr<wxZipEntry> entry;
        {
            wxLogNull quiet; // the toolkit's messages do not name the archive
            entry.reset(zip.GetNextEntry());
        }
        if (!entry)
            break;
        // The silence ended with the block above, so what Consider reports is still shown.
        ++m_entries;
        Consider(*entry);
    }
    // GetNextEntry gives null both at the end and on an error; only the stream's state tells the
    // two apart.
    if (zip.GetLastError() == wxSTREAM_EOF)
        return true;
    if (m_entries == 0)
        wxLogError("This file is not a zip archive, or it is damaged or cut short:\n%s", path);
    else
        wxLogError("The zip archive is damaged: only the files listed before the damage are read from it:\n%s",
                   path);
    return false;
}

void ZipArchiveScanner::Consider(const wxZipEntry& entry)
{
    if (entry.IsDir())
        return;
    ZipEntryLocation location = m_archive;
    location.name = entry.GetName(wxPATH_UNIX);
    const wxString baseName = ExportFileName::EntryBaseName(location.name);
    const bool bodyFat = ExportFileName::IsGoogleBodyFatCsv(baseName);
    const bool json = ExportFileName::IsFitbitWeightJson(baseName);
    if (!bodyFat && !json && !ExportFileName::IsGoogleWeightCsv(baseName))
        return;
    location.offset = entry.GetOffset();
    location.compressedSize = entry.GetCompressedSize();
    location.size = entry.GetSize();
    location.crc = entry.GetCrc();
    location.method = entry.GetMethod();
    location.flags = entry.GetFlags();
    // A name that matched more than one test is taken as body fat first, then as JSON.
    const ExportFile::Kind kind = bodyFat ? ExportFile::Kind::GoogleBodyFatCsv
                                  : json  ? ExportFile::Kind::FitbitWeightJson
                                          : ExportFile::Kind::GoogleWeightCsv;
    const ExportFile file = ExportFile::InArchive(kind, location);
    if (Readable(location, file.MessageName()))
        (bodyFat ? m_bodyFatFiles : m_weightFiles).push_back(file);
}

// What the central directory tells already: an entry that is encrypted,
// packed by a method the toolkit cannot unpack, or that claims a size or
// a packing no export has is never opened.
bool ZipArchiveScanner::Readable(const ZipEntryLocation& entry, const wxString& messageName)
{
    // The first check that fails decides, so an encrypted entry with an unsupported method is
    // counted once, as encrypted.
    if (entry.flags & kEncryptedFlag)
    {
        ++m_encrypted;
        return false;
    }
    if (entry.method != wxZIP_METHOD_STORE && entry.method != wxZIP_METHOD_DEFLATE)
    {
        ++m_unsupported;
        return false;
    }
    if (entry.size > ZipEntryLimits::MaxSizeFor(entry.compressedSize))
    {
        ZipEntryStream::TooLargeMessage(messageName);
        return false;
    }
    return true;
}

void ZipArchiveScanner::ReportRefused() const
{
    const wxString& path = m_archive.archivePath;
    // One message covers all such entries: a count of 2 starts it with "2 files of the export in
    // this zip archive are".
    if (m_encrypted > 0)
        wxLogError("%s protected by a password and cannot be read:\n%s", FilesInArchive(m_encrypted), path);
    if (m_unsupported > 0)
        wxLogError("%s packed in a way that cannot be unpacked here:\n%s", FilesInArchive(m_unsupported), path);
}

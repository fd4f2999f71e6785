#include "ZipArchiveScanner.h"

#include "ExportFileName.h"
#include "InputFile.h"
#include "ZipEntryLimits.h"
#include "ZipEntryStream.h"
#include "orvwxFileCommon.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <string_view>

namespace
{
// Traditional and strong encryption both set the first flag bit.
const int kEncryptedFlag = wxZIP_ENCRYPTED;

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
    const bool read = ReadDirectory();
    std::stable_sort(m_files.begin(), m_files.end(), ByEntryName);
    return read;
}

bool ZipArchiveScanner::ReadDirectory()
{
    const wxString& path = m_archive.archivePath;
    wxFFile file;
    if (!InputFile::Open(path, file))
        return false;
    if (!ReadArchiveStamp(file.fp(), m_archive.archiveSize, m_archive.archiveModified))
    {
        orvFileCommon::OpenFailedMessage(path);
        return false;
    }
    // Only the entries named as export files are taken apart; the kind
    // their name gives goes on to their record.
    ExportFile::Kind kind = ExportFile::Kind::FitbitWeightJson;
    const ZipDirectory::Result result = ZipDirectory::Read(
        file, [this, &kind](const ZipDirectory::Record& record) { Consider(record, kind); },
        [&kind](std::string_view name) { return ExportFileName::ClassifyEntryName(name, kind); });
    if (result == ZipDirectory::Result::NotAnArchive)
        wxLogError(_("This file is not a zip archive, or it is damaged or cut short:\n%s"), path);
    else if (result == ZipDirectory::Result::Damaged)
        wxLogError(_("The zip archive is damaged: only the files listed before the damage are read from it:\n%s"),
                   path);
    return result == ZipDirectory::Result::Complete;
}

// Only an export file's entry, of that kind, is made into text.
void ZipArchiveScanner::Consider(const ZipDirectory::Record& record, ExportFile::Kind kind)
{
    ZipEntryLocation location = m_archive;
    location.entry = record;
    location.name = ZipEntryNameText(record.name);
    const ExportFile file = ExportFile::InArchive(kind, location);
    if (Readable(record, file))
        m_files.push_back(file);
}

// What the central directory tells already: an entry that is encrypted,
// packed by a method the toolkit cannot unpack, or that claims a size or
// a packing no export has is never opened. Each is reported by its name.
bool ZipArchiveScanner::Readable(const ZipDirectory::Record& entry, const ExportFile& file)
{
    if (entry.flags & kEncryptedFlag)
        wxLogError("%s\n%s", _("This file in the zip archive is protected by a password and cannot be read:"),
                   file.MessageName());
    else if (entry.method != wxZIP_METHOD_STORE && entry.method != wxZIP_METHOD_DEFLATE)
        wxLogError("%s\n%s", _("This file in the zip archive is packed in a way that cannot be unpacked here:"),
                   file.MessageName());
    // A Health app export is unpacked as it is read, never held whole.
    else if (file.GetKind() != ExportFile::Kind::AppleHealthXml &&
             entry.size > ZipEntryLimits::MaxSizeFor(entry.compressedSize))
        ZipEntryStream::TooLargeMessage(file.MessageName());
    else
        return true;
    if (file.GetKind() != ExportFile::Kind::GoogleBodyFatCsv)
        ++m_refused;
    return false;
}

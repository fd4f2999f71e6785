#pragma once

#include "ExportFile.h"

#include <wx/string.h>

#include <vector>

#include "ZipDirectory.h"

// Finds the export files among the entries of a zip archive by reading its
// central directory only: no entry is unpacked here, and entries that are
// not export files never are. Problems are logged naming the archive.
class ZipArchiveScanner
{
public:
    explicit ZipArchiveScanner(const wxString& archivePath);

    // False when the archive could not be read to the end of its
    // directory; the files found before that are kept.
    bool Scan();

    // The entries named as export files (the header of a Google Health
    // file is not checked here), in entry-name order.
    const std::vector<ExportFile>& Files() const { return m_files; }
    // The weight files named in the directory that are never read: protected
    // by a password, packed by a method that cannot be unpacked, or too
    // large. Each has been reported by its name.
    int Refused() const { return m_refused; }

private:
    bool ReadDirectory();
    void Consider(const ZipDirectory::Record& record, ExportFile::Kind kind);
    bool Readable(const ZipDirectory::Record& entry, const ExportFile& file);

    ZipEntryLocation m_archive; // the archive's part of every location
    std::vector<ExportFile> m_files;
    int m_refused = 0;
};

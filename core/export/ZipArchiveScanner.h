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

private:
    bool ReadDirectory();
    void Consider(const ZipDirectory::Record& record);
    bool Readable(const ZipDirectory::Record& entry, const wxString& messageName);
    void ReportRefused() const;

    ZipEntryLocation m_archive; // the archive's part of every location
    std::vector<ExportFile> m_files;
    int m_encrypted = 0;
    int m_unsupported = 0;
};

#pragma once

#include "ZipEntryLocation.h"

#include <wx/filename.h>
#include <wx/stream.h>
#include <wx/string.h>

#include <memory>

// One file of an export found among the user's inputs: a file on disk, or
// an entry of a zip archive read in place. It says where it came from, the
// name that makes its output's name, and opens a stream on its bytes.
class ExportFile
{
public:
    enum class Kind
    {
        FitbitWeightJson,
        GoogleWeightCsv,
        GoogleBodyFatCsv,
        // A Health app export's "export.xml": its own folder, or the entry
        // "apple_health_export/export.xml" of the export's zip archive.
        AppleHealthXml
    };

    // A file on disk. `container` is the folder searched that held it,
    // empty for a file chosen by itself.
    static ExportFile OnDisk(Kind kind, const wxString& path, const wxString& container);
    static ExportFile InArchive(Kind kind, const ZipEntryLocation& entry);

    Kind GetKind() const { return m_kind; }
    bool IsInArchive() const { return m_inArchive; }
    // The file's own path, or the archive's.
    const wxString& Path() const { return m_path; }
    // The folder searched or the archive that held it; empty for a file
    // chosen by itself.
    const wxString& Container() const { return m_container; }
    // The entry's name inside the archive, "/" between its folders; empty
    // for a file on disk.
    const wxString& EntryName() const { return m_entry.name; }

    // For lists: the path of a file, or "takeout-001.zip: Takeout/Fitbit/
    // Global Export Data/weight-2023-01-01.json" for an entry; control
    // characters in it shown as escapes ("\x0A" for a line end).
    wxString DisplayName() const;
    // For messages: as DisplayName, with the archive's full path.
    wxString MessageName() const;
    // The name without any folder; the only part of an entry's name that
    // is ever used to name a file.
    wxString BaseName() const;

    // The output file in `outputFolder`: the base name less its extension
    // plus ".csv"; for a Google Health file plus "-garmin.csv", so that it
    // can never take the input's own name, and for one month of it plus
    // "-garmin-2026-05.csv" (a Fitbit output's name never ends so). An
    // Apple Health export's outputs are "apple-health-2026-05.csv", one a
    // month.
    // The folder is taken apart already (wxFileName::DirName), as a run of
    // many files does once.
    wxFileName OutputFileName(const wxFileName& outputFolder) const;

    // A Google Health "weight.csv": the whole history in one file, which
    // grows with every export (the dated files hold one month each).
    bool IsWholeHistory() const;

    // The same file, standing for the readings of one calendar month only
    // (year * 100 + month, local time); 0 for the whole file.
    ExportFile InMonth(int yearMonth) const;
    int Month() const { return m_month; }

    // The stream of the file's bytes (an entry's unpacked; an Apple Health
    // entry as it is read, never whole), or null with the reason logged.
    std::unique_ptr<wxInputStream> Open() const;

    // What tells the same file or entry apart from others, however the
    // user named it: the file's identity on its volume (and the entry's
    // offset).
    wxString IdentityKey() const;
    // The same for any path; the path itself where there is nothing there
    // to identify.
    static wxString PathKey(const wxString& path);
    // `path` less any separators at its end: "folder/" names the folder.
    static wxString WithoutEndSeparator(wxString path);

private:
    ExportFile(Kind kind, bool inArchive, const wxString& path, const wxString& container);

    Kind m_kind;
    bool m_inArchive;
    wxString m_path;
    wxString m_container;
    ZipEntryLocation m_entry; // for an entry only
    int m_month = 0;
};

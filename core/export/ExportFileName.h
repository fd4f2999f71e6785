#pragma once

#include "ExportFile.h"

#include <wx/filename.h>
#include <wx/string.h>

#include <string>
#include <string_view>

// The names that mark the files of an export worth reading. Only the base
// name (no folder) is ever looked at, and only these exact forms count:
// a name is never taken as a path.
namespace ExportFileName
{
// The kind of file a base name in UTF-8 marks: "weight-YYYY-MM-DD.json" a
// Fitbit weight file, "weight_YYYY-MM-DD.csv" or "weight.csv" a Google
// Health weight file (when its first line is the weight header too), "body_fat_YYYY-MM-DD.csv"
// the Google Health body-fat readings. False for any other name.
bool Classify(std::string_view baseName, ExportFile::Kind& kind);
bool Classify(const wxString& baseName, ExportFile::Kind& kind);
// The same for the base name of an entry's name in an archive (UTF-8, "/"
// or "\\" between its folders); there "apple_health_export/export.xml"
// is a Health app export (the only other entry of an export that is read).
bool ClassifyEntryName(std::string_view entryName, ExportFile::Kind& kind);
// The path of a Health app export's document: "export.xml" in a folder
// named "apple_health_export" (the export's zip archive unpacked).
bool IsAppleHealthPath(const wxString& path);
// "export.xml", the name of that document whatever folder holds it.
bool IsAppleHealthName(const wxString& baseName);

// "weight.csv": the Google Health weight file that holds the whole history.
bool IsWholeHistoryName(const wxString& baseName);
// Ends ".csv" or ".zip", in any case.
bool HasCsvExtension(const wxString& baseName);
bool HasZipExtension(const wxString& baseName);

// The base name of a file on this system: the part after the path's last
// separator, or after a drive's colon on Windows ("C:weight.json"), found
// without parsing the whole path (which for many small files costs more
// than reading them).
wxString FileBaseName(const wxString& path);

// The output for an input: its file name less the extension, plus ".csv",
// in `outputFolder`, taken apart already (wxFileName::DirName).
wxFileName OutputFileNameFor(const wxString& inputPath, const wxFileName& outputFolder);

// The base name of an entry inside an archive: the part after the last
// "/" or "\\" (some Windows tools store that between folders).
wxString EntryBaseName(const wxString& entryName);
} // namespace ExportFileName

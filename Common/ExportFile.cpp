/*
 * Describes one export, either a file on disk or an entry of a zip archive, and hides the
 * difference from its users. For an entry, m_path and m_container both hold the archive's path and
 * m_entry says which entry is meant. The names, the stream and the identity key all branch on
 * m_inArchive.
 */
#include "ExportFile.h"

#include "ExportFileName.h"
#include "WeightFileConverter.h"
#include "ZipEntryStream.h"
#include "orvwxFileCommon.h"

#include <wx/wfstream.h>

ExportFile::ExportFile(Kind kind, bool inArchive, const wxString& path, const wxString& container)
    : m_kind(kind), m_inArchive(inArchive), m_path(path), m_container(container)
{
}

ExportFile ExportFile::OnDisk(Kind kind, const wxString& path, const wxString& container)
{
    return ExportFile(kind, false, path, container);
}

ExportFile ExportFile::InArchive(Kind kind, const ZipEntryLocation& entry)
{
    ExportFile file(kind, true, entry.archivePath, entry.archivePath);
    file.m_entry = entry;
    return file;
}

wxString ExportFile::DisplayName() const
{
    // For an entry of /data/export.zip this starts with "export.zip: ", while MessageName gives
    // the archive's whole path.
    return m_inArchive ? wxFileName(m_path).GetFullName() + ": " + m_entry.name : m_path;
}

wxString ExportFile::MessageName() const
{
    return m_inArchive ? m_path + ": " + m_entry.name : m_path;
}

wxString ExportFile::BaseName() const
{
    return m_inArchive ? ExportFileName::EntryBaseName(m_entry.name) : wxFileName(m_path).GetFullName();
}

wxFileName ExportFile::OutputFileName(const wxString& outputFolder) const
{
    wxFileName output = WeightFileConverter::OutputFileNameFor(BaseName(), outputFolder);
    // A Google export is itself a .csv, so without the suffix its output could land on the input:
    // weight_2024-01-05.csv becomes weight_2024-01-05-garmin.csv.
    if (m_kind != Kind::FitbitWeightJson)
        output.SetName(output.GetName() + "-garmin");
    return output;
}

std::unique_ptr<wxInputStream> ExportFile::Open() const
{
    if (m_inArchive)
        return ZipEntryStream::Open(m_entry, MessageName());
    if (!wxFileName::FileExists(m_path))
    {
        orvFileCommon::FileNotFoundMessage(m_path);
        return nullptr;
    }
    // Binary mode: the bytes as they are on every platform.
    std::unique_ptr<wxInputStream> stream(new wxFFileInputStream(m_path, "rb"));
    if (!stream->IsOk())
    {
        orvFileCommon::OpenFailedMessage(m_path);
        return nullptr;
    }
    return stream;
}

wxString ExportFile::IdentityKey() const
{
    // All entries of an archive share its path, so the offset tells them apart, and the line break
    // keeps an entry's key different from that of the archive itself.
    wxString key = PathKey(m_path);
    if (m_inArchive)
        key << '\n' << m_entry.entry.offset;
    return key;
}

wxString ExportFile::PathKey(const wxString& path)
{
    wxFileName name(path);
    name.MakeAbsolute();
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_CASE);
    // The loop below turns /data/exports/ into /data/exports but leaves the roots "/" and "C:\"
    // whole, through the length and colon tests.
    wxString key = name.GetFullPath();
    // A folder named with a separator at its end is the same folder.
    while (key.length() > 1 && wxFileName::IsPathSeparator(key.Last()) && key[key.length() - 2] != ':')
        key.RemoveLast();
    return key;
}

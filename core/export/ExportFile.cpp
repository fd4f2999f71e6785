/*
 * Describes one input of an export, on disk or inside a zip archive, as a value that can be
 * copied. The two factories fix where the bytes come from, and naming, opening and identity all
 * branch on that choice. An archive entry keeps the archive's path as its path and adds the
 * entry's location, so its messages and its key are built from both. Narrowing to a month changes
 * only the output name here: the stream and the identity key stay those of the whole file.
 */
#include "ExportFile.h"

#include "ExportFileName.h"
#include "FileIdentity.h"
#include "InputFile.h"
#include "ZipEntryStream.h"
#include "ZipStreamedEntry.h"

#include <wx/ffile.h>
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

namespace
{
// Control characters shown as escapes ("\x0A", "\u0085"), so that a name
// stays on its line and nothing in it reaches a terminal as a command.
wxString Printable(const wxString& name)
{
    wxString text;
    for (const wxUniChar c : name)
    {
        const wxUniChar::value_type code = c.GetValue();
        if (code < 0x20 || code == 0x7F)
            text << wxString::Format("\\x%02X", static_cast<unsigned>(code));
        else if (code >= 0x80 && code < 0xA0)
            text << wxString::Format("\\u%04X", static_cast<unsigned>(code));
        else
            text << c;
    }
    return text;
}
} // namespace

wxString ExportFile::DisplayName() const
{
    return Printable(m_inArchive ? wxFileName(m_path).GetFullName() + ": " + m_entry.name : m_path);
}

wxString ExportFile::MessageName() const
{
    return m_inArchive ? m_path + ": " + m_entry.name : m_path;
}

wxString ExportFile::BaseName() const
{
    return m_inArchive ? ExportFileName::EntryBaseName(m_entry.name) : ExportFileName::FileBaseName(m_path);
}

// For "weight.csv" in month 202605 the name grows from "weight" to "weight-garmin", then to
// "weight-garmin-2026-05", as 202605 / 100 is 2026 and 202605 % 100 is 5.
wxFileName ExportFile::OutputFileName(const wxFileName& outputFolder) const
{
    wxFileName output = ExportFileName::OutputFileNameFor(BaseName(), outputFolder);
    if (m_kind == Kind::AppleHealthXml)
        output.SetName(wxS("apple-health"));
    else if (m_kind != Kind::FitbitWeightJson)
        output.SetName(output.GetName() + "-garmin");
    if (m_month != 0)
        output.SetName(output.GetName() + wxString::Format("-%04d-%02d", m_month / 100, m_month % 100));
    return output;
}

bool ExportFile::IsWholeHistory() const
{
    return m_kind == Kind::GoogleWeightCsv && ExportFileName::IsWholeHistoryName(BaseName());
}

ExportFile ExportFile::InMonth(int yearMonth) const
{
    ExportFile part = *this;
    part.m_month = yearMonth;
    return part;
}

std::unique_ptr<wxInputStream> ExportFile::Open() const
{
    // Must come before the general archive case, which would otherwise take this entry too.
    if (m_inArchive && m_kind == Kind::AppleHealthXml)
        return ZipStreamedEntry::Open(m_entry, MessageName());
    if (m_inArchive)
        return ZipEntryStream::Open(m_entry, MessageName());
    wxFFile file;
    if (!InputFile::Open(m_path, file))
        return nullptr;
    // Without Detach, the local wxFFile would close the handle on return, under the stream.
    return std::make_unique<wxFFileInputStream>(file.Detach()); // the stream owns the file
}

wxString ExportFile::IdentityKey() const
{
    // Entries of one archive share the path's key, so the offset is what separates them.
    wxString key = PathKey(m_path);
    if (m_inArchive)
        key << '\n' << m_entry.entry.offset;
    return key;
}

// The path is handed to the system as it is: its text is never shortened
// (through a link, "a/../b" need not be "b").
wxString ExportFile::PathKey(const wxString& path)
{
    const wxString identity = FileIdentity::Of(path, true).Key();
    // The prefixes keep a plain path from ever equaling an identity's text.
    return identity.empty() ? wxS("path:") + path : wxS("file:") + identity;
}

wxString ExportFile::WithoutEndSeparator(wxString path)
{
    // "folder//" becomes "folder", but "/" stays, and so does "C:\", since "C:" alone means the
    // drive's current folder.
    while (path.length() > 1 && wxFileName::IsPathSeparator(path.Last()) && path[path.length() - 2] != ':')
        path.RemoveLast();
    return path;
}

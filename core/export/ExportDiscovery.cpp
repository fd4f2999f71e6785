#include "ExportDiscovery.h"

#include "ExportFileName.h"
#include "FolderWalker.h"
#include "GoogleHealthCsv.h"
#include "ZipArchiveScanner.h"
#include "orvwxFileCommon.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

namespace
{
// Made absolute without taking ".." apart: "link/.." is what the system
// makes of it, not the folder that holds the link. A name ending in a
// separator or in "." ("in/", "in/.", ".") is the folder itself, so it
// loses them: one name in messages, and one folder that holds it.
wxString Absolute(const wxString& input)
{
    wxString path = ExportFile::WithoutEndSeparator(orvFileCommon::AbsolutePath(input));
    while (path.length() >= 2 && path.Last() == '.' && wxFileName::IsPathSeparator(path[path.length() - 2]))
        path = ExportFile::WithoutEndSeparator(path.Left(path.length() - 1));
    return path;
}

bool EndsInParent(const wxString& path)
{
    return path.length() >= 3 && path.EndsWith("..") && wxFileName::IsPathSeparator(path[path.length() - 3]);
}

// Whether a Google Health candidate starts with the weight header. A file
// that cannot be opened or read has been reported by its stream; one with
// another first line is reported here.
enum class Header
{
    Weight,
    Other,
    Unreadable
};

Header WeightHeaderOf(const ExportFile& file)
{
    const std::unique_ptr<wxInputStream> stream = file.Open();
    if (!stream)
        return Header::Unreadable;
    if (GoogleHealthCsv::StartsWithHeader(*stream, GoogleHealthCsv::kWeightHeader))
        return Header::Weight;
    if (stream->GetLastError() == wxSTREAM_READ_ERROR)
        return Header::Unreadable;
    wxLogWarning(_("Not a Google Health weight file (its first line is not \"%s\"):\n%s"),
                 GoogleHealthCsv::kWeightHeader, file.MessageName());
    return Header::Other;
}

} // namespace

wxString ExportDiscovery::ContainerCount::Describe() const
{
    if (fitbitJson == 0 && googleCsv == 0 && appleHealth == 0)
        return wxString::Format(archive ? _("No weight files found in the zip archive:\n%s")
                                        : _("No weight files found in the folder:\n%s"),
                                path);
    std::vector<wxString> kinds;
    if (fitbitJson > 0)
        kinds.push_back(wxString::Format(
            wxPLURAL("%d Fitbit weight file (JSON)", "%d Fitbit weight files (JSON)", fitbitJson), fitbitJson));
    if (googleCsv > 0)
        kinds.push_back(wxString::Format(
            wxPLURAL("%d Google Health weight file (CSV)", "%d Google Health weight files (CSV)", googleCsv),
            googleCsv));
    if (appleHealth > 0)
        kinds.push_back(wxString::Format(
            wxPLURAL("%d Apple Health export (XML)", "%d Apple Health exports (XML)", appleHealth), appleHealth));
    wxString found = kinds[0];
    if (kinds.size() == 2)
        // TRANSLATORS: two kinds of files found, as "2 Fitbit weight files (JSON)".
        found = wxString::Format(_("%s and %s"), kinds[0], kinds[1]);
    else if (kinds.size() == 3)
        // TRANSLATORS: three kinds of files found, as "2 Fitbit weight files (JSON)".
        found = wxString::Format(_("%s, %s and %s"), kinds[0], kinds[1], kinds[2]);
    // TRANSLATORS: what was found, then the zip archive's or folder's path.
    return wxString::Format(archive ? _("Found %s in the zip archive:\n%s") : _("Found %s in the folder:\n%s"), found,
                            path);
}

void ExportDiscovery::Add(const wxString& input)
{
    const wxString path = Absolute(input);
    m_given.push_back(path);
    if (wxDirExists(path))
        AddFolder(path);
    else if (ExportFileName::HasZipExtension(ExportFileName::FileBaseName(path)))
        AddArchive(path);
    else
        AddChosenFile(path);
}

wxString ExportDiscovery::HoldingFolder(const wxString& input)
{
    const wxString path = Absolute(input);
    // "in/.." is the folder the system finds above "in" (a link's target's
    // parent, for a link): the one holding it is one ".." further up, not
    // "in" taken as a file name.
    if (EndsInParent(path))
        return path + wxFILE_SEP_PATH + "..";
    return wxFileName(path).GetPath(wxPATH_GET_VOLUME);
}

void ExportDiscovery::AddFolder(const wxString& folder)
{
    if (!FirstVisit(folder))
        return;
    ContainerCount count;
    count.path = folder;
    const std::size_t index = m_containers.size();
    m_containers.push_back(count);
    int unsearchable = 0;
    for (const wxString& path : FolderWalker::FilesBelow(folder, unsearchable))
    {
        const wxString name = ExportFileName::FileBaseName(path);
        ExportFile::Kind kind;
        if (ExportFileName::HasZipExtension(name))
            AddArchive(path);
        else if (ExportFileName::IsAppleHealthPath(path))
            AddFound(ExportFile::OnDisk(ExportFile::Kind::AppleHealthXml, path, folder), count);
        else if (ExportFileName::Classify(name, kind))
            AddFound(ExportFile::OnDisk(kind, path, folder), count);
    }
    m_notRead += unsearchable;
    m_containers[index] = count; // archives inside it have added theirs meanwhile
}

// An archive that is no archive at all has been reported as such: it is
// not described as holding no weight files besides.
void ExportDiscovery::AddArchive(const wxString& archive)
{
    if (!FirstVisit(archive))
        return;
    ContainerCount count;
    count.path = archive;
    count.archive = true;
    ZipArchiveScanner scanner(archive);
    const bool complete = scanner.Scan();
    m_notRead += scanner.Refused() + (complete ? 0 : 1);
    for (const ExportFile& file : scanner.Files())
        AddFound(file, count);
    if (complete || !scanner.Files().empty())
        m_containers.push_back(count);
}

// A file named by the user that is not converted counts as one not
// converted, whatever the reason.
void ExportDiscovery::AddChosenFile(const wxString& path)
{
    const wxString name = ExportFileName::FileBaseName(path);
    ExportFile::Kind kind;
    if (ExportFileName::Classify(name, kind) && kind == ExportFile::Kind::GoogleBodyFatCsv)
        AddOnce(ExportFile::OnDisk(kind, path, wxEmptyString));
    else if (ExportFileName::IsAppleHealthName(name))
        AddOnce(ExportFile::OnDisk(ExportFile::Kind::AppleHealthXml, path, wxEmptyString));
    else if (!ExportFileName::HasCsvExtension(name))
        AddOnce(ExportFile::OnDisk(ExportFile::Kind::FitbitWeightJson, path, wxEmptyString));
    else
    {
        const ExportFile file = ExportFile::OnDisk(ExportFile::Kind::GoogleWeightCsv, path, wxEmptyString);
        if (WeightHeaderOf(file) == Header::Weight)
            AddOnce(file);
        else
            ++m_notRead;
    }
}

// Counted once, however many links or paths lead to the file.
void ExportDiscovery::AddFound(const ExportFile& file, ContainerCount& count)
{
    if (file.GetKind() == ExportFile::Kind::GoogleWeightCsv && m_listed.count(file.IdentityKey()) == 0)
    {
        switch (WeightHeaderOf(file))
        {
        case Header::Weight:
            break;
        case Header::Unreadable:
            ++m_notRead;
            return;
        case Header::Other:
            return;
        }
    }
    if (!AddOnce(file))
        return;
    if (file.GetKind() == ExportFile::Kind::FitbitWeightJson)
        ++count.fitbitJson;
    else if (file.GetKind() == ExportFile::Kind::GoogleWeightCsv)
        ++count.googleCsv;
    else if (file.GetKind() == ExportFile::Kind::AppleHealthXml)
        ++count.appleHealth;
}

bool ExportDiscovery::AddOnce(const ExportFile& file)
{
    if (!m_listed.insert(file.IdentityKey()).second)
        return false;
    (file.GetKind() == ExportFile::Kind::GoogleBodyFatCsv ? m_bodyFatFiles : m_weightFiles).push_back(file);
    return true;
}

bool ExportDiscovery::FirstVisit(const wxString& containerPath)
{
    return m_listed.insert(ExportFile::PathKey(containerPath)).second;
}

/*
 * Sorts each given path into weight files and body-fat files. Add makes the path absolute and
 * picks one of three ways: a folder is walked and the archives in it are scanned, an archive is
 * scanned, and anything else is taken as a chosen file. Files that are kept go through AddOnce,
 * which drops those whose key is already in m_listed, so the first listing wins. The same set
 * remembers the folders and archives visited, and each of these leaves one ContainerCount for its
 * summary.
 */
#include "ExportDiscovery.h"

#include "ExportFileName.h"
#include "FolderWalker.h"
#include "GoogleHealthCsv.h"
#include "ZipArchiveScanner.h"

#include <wx/filename.h>
#include <wx/log.h>

namespace
{
wxString Absolute(const wxString& path)
{
    // A relative path is taken from the current working directory.
    wxFileName name(path);
    name.MakeAbsolute();
    return name.GetFullPath();
}

// Whether a Google Health candidate starts with the weight header. A file
// that cannot be opened or read has been reported by its stream; one with
// another first line is reported here.
bool HasWeightHeader(const ExportFile& file)
{
    const std::unique_ptr<wxInputStream> stream = file.Open();
    if (!stream)
        return false;
    if (GoogleHealthCsv::StartsWithHeader(*stream, GoogleHealthCsv::kWeightHeader))
        return true;
    // A file too short to hold the header ends without a read error, so it gets this warning too.
    if (stream->GetLastError() != wxSTREAM_READ_ERROR)
        wxLogWarning("Not a Google Health weight file (its first line is not \"%s\"):\n%s",
                     GoogleHealthCsv::kWeightHeader, file.MessageName());
    return false;
}

wxString CountText(int count, const char* kind)
{
    return wxString::Format("%d %s weight file%s", count, kind, count == 1 ? "" : "s");
}
} // namespace

wxString ExportDiscovery::ContainerCount::Describe() const
{
    // One Fitbit and two Google files in a folder give "Found 1 Fitbit weight file (JSON) and 2
    // Google Health weight files (CSV) in the folder:" with the path on the next line.
    const wxString where = archive ? "the zip archive" : "the folder";
    if (fitbitJson == 0 && googleCsv == 0)
        return "No weight files found in " + where + ":\n" + path;
    wxString found;
    if (fitbitJson > 0)
        found = CountText(fitbitJson, "Fitbit") + " (JSON)";
    if (googleCsv > 0)
        found += (found.empty() ? "" : " and ") + CountText(googleCsv, "Google Health") + " (CSV)";
    return "Found " + found + " in " + where + ":\n" + path;
}

void ExportDiscovery::Add(const wxString& input)
{
    const wxString path = Absolute(input);
    if (wxDirExists(path))
        AddFolder(path);
    else if (ExportFileName::HasZipExtension(wxFileName(path).GetFullName()))
        AddArchive(path);
    else
        AddChosenFile(path);
}

void ExportDiscovery::AddFolder(const wxString& folder)
{
    if (!FirstVisit(folder))
        return;
    ContainerCount count;
    count.path = folder;
    // Takes the folder's place in the list before the archives inside it append theirs. An index
    // stays right when push_back moves the elements; a reference would not.
    const std::size_t index = m_containers.size();
    m_containers.push_back(count);
    for (const wxString& path : FolderWalker::FilesBelow(folder))
    {
        const wxString name = wxFileName(path).GetFullName();
        if (ExportFileName::HasZipExtension(name))
            AddArchive(path);
        else if (ExportFileName::IsFitbitWeightJson(name))
            AddFound(ExportFile::OnDisk(ExportFile::Kind::FitbitWeightJson, path, folder), count);
        else if (ExportFileName::IsGoogleWeightCsv(name))
            AddFound(ExportFile::OnDisk(ExportFile::Kind::GoogleWeightCsv, path, folder), count);
        else if (ExportFileName::IsGoogleBodyFatCsv(name))
            AddOnce(ExportFile::OnDisk(ExportFile::Kind::GoogleBodyFatCsv, path, folder));
    }
    m_containers[index] = count; // archives inside it have added theirs meanwhile
}

void ExportDiscovery::AddArchive(const wxString& archive)
{
    if (!FirstVisit(archive))
        return;
    ContainerCount count;
    count.path = archive;
    count.archive = true;
    ZipArchiveScanner scanner(archive);
    scanner.Scan();
    for (const ExportFile& file : scanner.WeightFiles())
        AddFound(file, count);
    for (const ExportFile& file : scanner.BodyFatFiles())
        AddOnce(file);
    m_containers.push_back(count);
}

// Any file without a .csv extension is taken as Fitbit JSON whatever its name, so a renamed export
// still gets in. A CSV file is body fat by its name alone; under another name it must start with
// the weight header.
void ExportDiscovery::AddChosenFile(const wxString& path)
{
    const wxString name = wxFileName(path).GetFullName();
    if (ExportFileName::IsGoogleBodyFatCsv(name))
        AddOnce(ExportFile::OnDisk(ExportFile::Kind::GoogleBodyFatCsv, path, wxEmptyString));
    else if (!ExportFileName::HasCsvExtension(name))
        AddOnce(ExportFile::OnDisk(ExportFile::Kind::FitbitWeightJson, path, wxEmptyString));
    else
    {
        const ExportFile file = ExportFile::OnDisk(ExportFile::Kind::GoogleWeightCsv, path, wxEmptyString);
        if (HasWeightHeader(file))
            AddOnce(file);
    }
}

void ExportDiscovery::AddFound(const ExportFile& file, ContainerCount& count)
{
    if (file.GetKind() == ExportFile::Kind::GoogleWeightCsv && !HasWeightHeader(file))
        return;
    // Counted before AddOnce looks for repeats: a file chosen earlier on its own still counts in
    // its folder's summary, though it is listed once.
    ++(file.GetKind() == ExportFile::Kind::FitbitWeightJson ? count.fitbitJson : count.googleCsv);
    AddOnce(file);
}

void ExportDiscovery::AddOnce(const ExportFile& file)
{
    // The key does not include the kind, so a file already listed under one kind is not added
    // again under another.
    if (m_listed.insert(file.IdentityKey()).second)
        (file.GetKind() == ExportFile::Kind::GoogleBodyFatCsv ? m_bodyFatFiles : m_weightFiles).push_back(file);
}

// True the first time a folder or archive is met, which keeps it from being searched and counted
// twice. The kind passed is only a filler, as IdentityKey does not use it.
bool ExportDiscovery::FirstVisit(const wxString& containerPath)
{
    return m_listed.insert(ExportFile::OnDisk(ExportFile::Kind::FitbitWeightJson, containerPath, wxEmptyString)
                               .IdentityKey())
        .second;
}

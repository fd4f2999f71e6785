#pragma once

#include "ExportFile.h"

#include <wx/string.h>

#include <set>
#include <vector>

// Finds the weight files among what the user gives: weight files, folders
// (searched through all their subfolders, zip archives in them included)
// and zip archives (read in place), in any mix. A file chosen by itself is
// taken as the user named it: a ".csv" one must be a Google Health weight
// file, one named "export.xml" a Health app export, any other is a Fitbit
// weight file whatever its name. In folders and
// archives only the names of ExportFileName count, and a Google Health
// file only when its first line is the weight header, and a Health app
// export's "export.xml" only in its "apple_health_export" folder (or as
// the entry of that name of its zip archive); a Google file that is not is
// reported, every other file is passed over. A file reached twice (a
// folder and a file in it, the same archive twice) is listed once.
class ExportDiscovery
{
public:
    // How many weight files of each kind one folder or archive held.
    struct ContainerCount
    {
        wxString path;
        bool archive = false;
        int fitbitJson = 0;
        int googleCsv = 0;
        int appleHealth = 0;

        // "Found 2 Fitbit weight files (JSON) and 1 Google Health weight
        // file (CSV) in the folder:\n<path>" (and Apple Health exports), or
        // that none were found.
        wxString Describe() const;
    };

    // Problems are logged as they are met, each naming its file.
    void Add(const wxString& input);

    // Where the outputs of an input go unless told otherwise: the folder
    // that holds it (for a folder, the one above it).
    static wxString HoldingFolder(const wxString& input);

    // In the order of the inputs; within a folder or archive, by path.
    const std::vector<ExportFile>& WeightFiles() const { return m_weightFiles; }
    const std::vector<ExportFile>& BodyFatFiles() const { return m_bodyFatFiles; }
    // Every folder and archive, in the order they were searched; an
    // archive that could not be read at all is left out (it was reported).
    const std::vector<ContainerCount>& Containers() const { return m_containers; }
    // What could not be read, each reported once: a weight file that will
    // never be converted (protected by a password, packed in a way that
    // cannot be unpacked, too large, unreadable), an archive that could not
    // be read to the end of its directory, a folder that could not be
    // searched, a named file that is no weight file. A run counts each as
    // a file not converted.
    int NotRead() const { return m_notRead; }
    // Every path given to Add, made absolute: files, folders and archives,
    // whatever was found in them.
    const std::vector<wxString>& Given() const { return m_given; }

private:
    void AddFolder(const wxString& folder);
    void AddArchive(const wxString& archive);
    void AddChosenFile(const wxString& path);
    // Adds a file found in a folder or archive; `count` is that container's.
    void AddFound(const ExportFile& file, ContainerCount& count);
    bool AddOnce(const ExportFile& file); // false: listed before
    bool FirstVisit(const wxString& containerPath);

    std::vector<ExportFile> m_weightFiles;
    std::vector<ExportFile> m_bodyFatFiles;
    std::vector<ContainerCount> m_containers;
    std::set<wxString> m_listed;
    int m_notRead = 0;
    std::vector<wxString> m_given;
};

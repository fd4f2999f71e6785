#pragma once

#include "ExportFile.h"
#include "WeighIn.h"

#include <wx/string.h>

#include <optional>
#include <vector>

// One input of a batch run: the weight file, where the converter reads it,
// and the name it is shown under. The run's messages show the name and the
// run takes its inputs in the order of their names. For a file on disk
// both are the file's path; an entry of an archive is read from the
// archive and shown as "<archive path>: <entry name>".
struct BatchInput
{
    ExportFile file;
    wxString path;
    wxString name;
    // The weigh-ins to write, when they were read before (the months of a
    // Google Health file); otherwise the file is read when converted.
    std::optional<std::vector<WeighIn>> weighIns;
    // The output's name without extension, when it is not the file's own
    // (a year's file); empty otherwise.
    wxString outputName;

    static BatchInput From(const ExportFile& file) { return BatchInput{file, file.Path(), file.MessageName(), {}, {}}; }
    // A file chosen by itself, taken as a Fitbit weight file.
    static BatchInput FromPath(const wxString& path)
    {
        return From(ExportFile::OnDisk(ExportFile::Kind::FitbitWeightJson, path, wxEmptyString));
    }
};

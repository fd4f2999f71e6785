#pragma once

#include <wx/string.h>

// One input of a batch run: where the converter reads it, and the name it
// is shown under. The run's messages show the name, its output file is
// named after it, and the run takes its inputs in the order of their
// names. For a file the user chose both are the file's path; an input read
// from somewhere else (an entry of an archive) is shown under a name of
// its own.
struct BatchInput
{
    wxString path;
    wxString name;

    static BatchInput FromPath(const wxString& path) { return BatchInput{path, path}; }
};

#pragma once

#include "CommandLine.h"

#include <wx/filename.h>
#include <wx/string.h>

// Converts the files of a command line one after another, as EXECUTE does,
// with the command line's choice for outputs that exist in place of the
// prompt.
class BatchConverter
{
public:
    explicit BatchConverter(const CommandLine& commandLine);

    // Converts every input file; returns how many were converted.
    int Run();

private:
    bool ConvertOne(const wxString& inputPath);
    bool SettleExistingOutput(wxFileName& output) const;

    const CommandLine& m_commandLine;
    wxString m_outputFolder;
};

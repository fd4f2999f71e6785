#pragma once

#include "CommandLine.h"
#include "ExistingOutputPolicy.h"

#include <wx/string.h>

// Converts the files of a command line in one batch run, as EXECUTE does,
// with the command line's choice for outputs that exist in place of the
// prompt.
class BatchConverter : public ExistingOutputPolicy
{
public:
    explicit BatchConverter(const CommandLine& commandLine);

    // Converts every input file; true when all were converted. `summary`
    // gets the run's closing line.
    bool Run(wxString& summary);

    Answer Decide(const wxString& path, bool severalFiles) override;

private:
    const CommandLine& m_commandLine;
    wxString m_outputFolder;
};

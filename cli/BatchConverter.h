#pragma once

#include "CommandLine.h"
#include "ExistingOutputPolicy.h"

#include <wx/string.h>

class ExportDiscovery;

// Converts the weight files found in the inputs of a command line in one
// batch run, as EXECUTE does, with the command line's choice for outputs
// that exist in place of the prompt.
class BatchConverter : public ExistingOutputPolicy
{
public:
    explicit BatchConverter(const CommandLine& commandLine);

    // Converts every weight file found; true when there was one and all
    // were converted. `summary` gets the run's closing line.
    bool Run(wxString& summary);

    // The weight files that Run would convert, one a line in its order:
    // the name, the weigh-ins its CSV will hold, its first and last date,
    // separated by tabs. True when there is one and every input could be
    // read.
    bool List(wxString& list);

    Answer Decide(const wxString& path, bool severalFiles) override;

private:
    // Searches the inputs, saying what each folder and archive held.
    void Discover(ExportDiscovery& found) const;

    const CommandLine& m_commandLine;
    wxString m_outputFolder;
};

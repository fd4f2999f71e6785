#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

// What the command line asks for, read with the toolkit's parser.
class CommandLine
{
public:
    enum class Request
    {
        Convert,
        ShowHelp,
        ShowVersion,
        UsageError
    };
    enum class ExistingOutput
    {
        Keep,
        Overwrite,
        Rename
    };

    // `arguments` holds the program name first, as argv does.
    explicit CommandLine(const std::vector<wxString>& arguments);

    Request GetRequest() const { return m_request; }
    // The full help text, and the two lines shown after a usage error.
    wxString UsageText() const { return m_usage; }
    static wxString ShortUsage();

    bool includeTime = false;
    bool keepFileTime = false;
    ExistingOutput existingOutput = ExistingOutput::Keep;
    wxString outputFolder; // empty: the folder of the first input file
    wxArrayString inputFiles;

private:
    Request m_request = Request::UsageError;
    wxString m_usage;
};

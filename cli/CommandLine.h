#pragma once

#include "ConversionOptions.h"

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

    bool list = false; // list the weight files found; convert nothing
    ConversionOptions conversion;
    ExistingOutput existingOutput = ExistingOutput::Keep;
    wxString outputFolder; // empty: the folder that holds the first input
    wxArrayString inputFiles; // files, folders and zip archives

private:
    Request m_request = Request::UsageError;
    wxString m_usage;
};

#include "CommandLine.h"

#include <wx/cmdline.h>
#include <wx/log.h>

#include <string>

namespace
{
const wxCmdLineEntryDesc kEntries[] = {
    {wxCMD_LINE_SWITCH, "h", "help", "show this help and exit", wxCMD_LINE_VAL_NONE, wxCMD_LINE_OPTION_HELP},
    {wxCMD_LINE_SWITCH, nullptr, "version", "show the program's version and exit", wxCMD_LINE_VAL_NONE, 0},
    {wxCMD_LINE_SWITCH, nullptr, "list", "list the weight files found, one a line in the order of conversion, with the weigh-ins each gives and its first and last date, and convert nothing",
     wxCMD_LINE_VAL_NONE, 0},
    {wxCMD_LINE_SWITCH, nullptr, "include-time", "include the time of day in the output dates", wxCMD_LINE_VAL_NONE,
     0},
    {wxCMD_LINE_SWITCH, nullptr, "keep-time",
     "give each output file its input file's modification time (not for files read from a zip archive)",
     wxCMD_LINE_VAL_NONE, 0},
    {wxCMD_LINE_SWITCH, nullptr, "overwrite", "replace output files that exist", wxCMD_LINE_VAL_NONE, 0},
    {wxCMD_LINE_SWITCH, nullptr, "rename", "write a numbered new file beside an output file that exists",
     wxCMD_LINE_VAL_NONE, 0},
    {wxCMD_LINE_OPTION, "o", "output", "output folder (default: the folder that holds the first INPUT)",
     wxCMD_LINE_VAL_STRING, 0},
    {wxCMD_LINE_PARAM, nullptr, nullptr, "INPUT", wxCMD_LINE_VAL_STRING,
     wxCMD_LINE_PARAM_MULTIPLE | wxCMD_LINE_PARAM_OPTIONAL},
    {wxCMD_LINE_NONE, nullptr, nullptr, nullptr, wxCMD_LINE_VAL_NONE, 0}};

const char kLogo[] =
    "Converts the weight files of a Fitbit or Google Takeout export into Garmin\n"
    "body-composition CSV files. Each INPUT is a weight file, a folder (searched\n"
    "through all its subfolders) or a zip archive (read in place, never unpacked),\n"
    "in any mix. Weight files are Fitbit weight-YYYY-MM-DD.json files and Google\n"
    "Health weight_YYYY-MM-DD.csv files; the output of weight_2026-05-27.csv is\n"
    "weight_2026-05-27-garmin.csv, of weight-2023-01-01.json weight-2023-01-01.csv.\n"
    "How many weight files each folder and archive held goes to standard error.\n"
    "Files are converted in name order. An output file that exists is left alone\n"
                     "unless --overwrite or --rename is given, and never replaced when it cannot be\n"
                     "written, was written earlier in the same run, or is one of the input files.";
} // namespace

wxString CommandLine::ShortUsage()
{
    return "Usage: quillory-cli [--list] [--include-time] [--keep-time] [--overwrite | --rename] [-o DIR] INPUT...\n"
           "Try 'quillory-cli --help' for more information.\n";
}

CommandLine::CommandLine(const std::vector<wxString>& arguments)
{
    // The parser copies the arguments; it takes them as argv-like pointers.
    std::vector<std::wstring> texts;
    for (const wxString& argument : arguments)
        texts.push_back(argument.ToStdWstring());
    std::vector<wchar_t*> argv;
    for (std::wstring& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    wxCmdLineParser parser(kEntries, static_cast<int>(texts.size()), argv.data());
    // Options start with "-" everywhere, as the usage line shows them; on
    // Windows the parser would also take "/" and show the short options so.
    parser.SetSwitchChars("-");
    parser.SetLogo(kLogo);
    m_usage = parser.GetUsageString();

    // The parser itself reports an unknown option or a missing value.
    const int result = parser.Parse(false);
    if (result == -1)
    {
        m_request = Request::ShowHelp;
        return;
    }
    if (result != 0)
        return;
    if (parser.Found("version"))
    {
        m_request = Request::ShowVersion;
        return;
    }
    if (parser.Found("overwrite") && parser.Found("rename"))
    {
        wxLogError("The options --overwrite and --rename cannot be used together.");
        return;
    }
    if (parser.GetParamCount() == 0)
    {
        wxLogError("No input file given.");
        return;
    }

    list = parser.Found("list");
    conversion.includeTime = parser.Found("include-time");
    conversion.keepFileTime = parser.Found("keep-time");
    if (parser.Found("overwrite"))
        existingOutput = ExistingOutput::Overwrite;
    else if (parser.Found("rename"))
        existingOutput = ExistingOutput::Rename;
    parser.Found("o", &outputFolder);
    for (size_t index = 0; index < parser.GetParamCount(); ++index)
        inputFiles.Add(parser.GetParam(index));
    m_request = Request::Convert;
}

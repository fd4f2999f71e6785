// quillory-cli: converts the weight files of a Fitbit or Google Takeout
// export and of an Apple Health export (files, folders, zip archives) into
// Garmin body-composition CSV or FIT files without a window, as EXECUTE does.

#include "BatchConverter.h"
#include "CommandLine.h"
#include "PlainStderrLog.h"
#include "ProgramTranslations.h"
#include "QuilloryVersion.h"

#include <wx/init.h>
#include <wx/log.h>
#include <wx/strconv.h>
#include <wx/translation.h>

#ifdef __WINDOWS__
#include <wx/filefn.h>
#include <wx/msw/wrapwin.h>

#include <shellapi.h>
#endif

#include <cstdio>
#include <vector>

namespace
{
const int kExitConverted = 0;
const int kExitNotConverted = 1;
const int kExitUsage = 2;

void Print(FILE* stream, const wxString& text, const wxMBConv& conversion)
{
    const wxScopedCharBuffer bytes = text.mb_str(conversion);
    std::fwrite(bytes.data(), 1, bytes.length(), stream);
}

// Standard output carries the program's report: a report that could not
// be written (a full disk) makes the run a failure, with the reason on
// standard error.
int Report(const wxString& text, int exitCode, const wxMBConv& conversion)
{
    Print(stdout, text, conversion);
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return exitCode;
    wxLogSysError(_("Could not write to standard output"));
    return kExitNotConverted;
}

int Convert(const CommandLine& commandLine, const wxMBConv& conversion)
{
    if (commandLine.list)
    {
        wxString list;
        const bool found = BatchConverter(commandLine).List(list);
        return Report(list, found ? kExitConverted : kExitNotConverted, conversion);
    }
    wxString summary;
    const bool allConverted = BatchConverter(commandLine).Run(summary);
    return Report(summary, allConverted ? kExitConverted : kExitNotConverted, conversion);
}

#ifdef __WINDOWS__
// Windows keeps the command line in UTF-16. The argv of main, and what the
// toolkit would make of it, holds it in the ANSI code page, which cannot
// hold every name (a Greek or Japanese name on a Western European system),
// so the arguments are split again from the system's own copy.
//
// Nor do the shells of Windows expand patterns such as weight-*.json: the
// converter does it, as a Unix shell would. A pattern in a file name stands
// for the files it matches (converted in name order, as all inputs are),
// and stays as it is when nothing matches (the file is then reported as
// not found).
void AddExpanded(const wxString& argument, std::vector<wxString>& arguments)
{
    if (argument.StartsWith("-") || argument.find_first_of("*?") == wxString::npos)
    {
        arguments.push_back(argument);
        return;
    }
    const std::size_t before = arguments.size();
    for (wxString match = wxFindFirstFile(argument, wxFILE); !match.empty(); match = wxFindNextFile())
        arguments.push_back(match);
    if (arguments.size() == before)
        arguments.push_back(argument);
}

std::vector<wxString> Arguments(int /*argc*/, char** /*argv*/, const wxMBConv& /*fileNames*/)
{
    std::vector<wxString> arguments;
    int count = 0;
    if (LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count))
    {
        for (int index = 0; index < count; ++index)
        {
            if (index == 0)
                arguments.emplace_back(wide[index]);
            else
                AddExpanded(wide[index], arguments);
        }
        ::LocalFree(wide);
    }
    return arguments;
}
#else
std::vector<wxString> Arguments(int argc, char** argv, const wxMBConv& fileNames)
{
    std::vector<wxString> arguments;
    for (int index = 0; index < argc; ++index)
        arguments.emplace_back(argv[index], fileNames);
    return arguments;
}
#endif
} // namespace

int main(int argc, char** argv)
{
    // No arguments for the toolkit: it would convert them with the locale's
    // encoding (on Windows the ANSI code page), which cannot hold every
    // file name.
    wxInitializer initializer;
    if (!initializer.IsOk())
    {
        std::fputs("quillory-cli: the wxWidgets library could not be initialised.\n", stderr);
        return kExitNotConverted;
    }

    // File names are bytes to the system. Read as UTF-8, with any byte that
    // is not UTF-8 kept in the private use area and given back unchanged,
    // every name works whatever the locale, and the messages show it.
    static wxMBConvUTF8 fileNames(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA);
    wxConvFileName = &fileNames;
    delete wxLog::SetActiveTarget(new PlainStderrLog(fileNames));

    // Messages, help and usage in the person's language, written in UTF-8
    // as the file names are. No configuration is read: a script gives the
    // same results on every machine.
    ProgramTranslations::AddProgramFolders();
    ProgramTranslations::UseSystemLanguage();

    const CommandLine commandLine(Arguments(argc, argv, fileNames));
    switch (commandLine.GetRequest())
    {
    case CommandLine::Request::ShowHelp:
        return Report(commandLine.UsageText(), kExitConverted, fileNames);
    case CommandLine::Request::ShowVersion:
        return Report(wxString::Format(_("Quillory version %s"), QUILLORY_VERSION) + "\n", kExitConverted, fileNames);
    case CommandLine::Request::UsageError:
        Print(stderr, CommandLine::ShortUsage(), fileNames);
        return kExitUsage;
    case CommandLine::Request::Convert:
        break;
    }
    return Convert(commandLine, fileNames);
}

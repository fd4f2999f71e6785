// quillory-cli: converts Fitbit weight export files into Garmin
// body-composition CSV files without a window, as EXECUTE does.

#include "BatchConverter.h"
#include "CommandLine.h"
#include "PlainStderrLog.h"

#include <wx/app.h>
#include <wx/init.h>
#include <wx/strconv.h>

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

int Convert(const CommandLine& commandLine, const wxMBConv& conversion)
{
    const int total = static_cast<int>(commandLine.inputFiles.size());
    const int converted = BatchConverter(commandLine).Run();
    Print(stdout, wxString::Format("Converted %i out of %i files.\n", converted, total), conversion);
    return converted == total ? kExitConverted : kExitNotConverted;
}

#ifdef __WINDOWS__
// The toolkit reads the command line from the system in UTF-16.
std::vector<wxString> Arguments(int /*argc*/, char** /*argv*/, const wxMBConv& /*fileNames*/)
{
    return std::vector<wxString>(wxTheApp->argv.GetArguments().begin(), wxTheApp->argv.GetArguments().end());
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
#ifdef __WINDOWS__
    wxInitializer initializer(argc, argv);
#else
    // No arguments for the toolkit: it would convert them with the locale's
    // encoding, which under LANG=C cannot hold a non-ASCII file name.
    wxInitializer initializer;
#endif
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

    const CommandLine commandLine(Arguments(argc, argv, fileNames));
    switch (commandLine.GetRequest())
    {
    case CommandLine::Request::ShowHelp:
        Print(stdout, commandLine.UsageText(), fileNames);
        return kExitConverted;
    case CommandLine::Request::ShowVersion:
        Print(stdout, "Quillory version 1.4\n", fileNames);
        return kExitConverted;
    case CommandLine::Request::UsageError:
        Print(stderr, CommandLine::ShortUsage(), fileNames);
        return kExitUsage;
    case CommandLine::Request::Convert:
        break;
    }
    return Convert(commandLine, fileNames);
}

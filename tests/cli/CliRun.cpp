/*
 * Starts quillory-cli as a child process for the tests and prepares the text and input files they
 * check it with. RunCli packs the environment, and outside Windows the limits, into
 * ProgramOptions; RunCliWith then puts the program's absolute path before the arguments and calls
 * RunProgram.
 */
#include "CliRun.h"

#include <wx/filename.h>

#include <algorithm>

const char* const kFirstExpected = "expected/date-only/weight-2023-01-01.csv";
const char* const kSecondExpected = "expected/date-only/weight-2023-01-31.csv";

std::string Utf8(const wxString& text)
{
    return text.utf8_string();
}

// On Windows the build passes a path without a drive, which names the
// program only on the current drive.
std::string CliPath()
{
    wxFileName program(wxString::FromUTF8(QUILLORY_CLI));
    program.MakeAbsolute();
    return Utf8(program.GetFullPath());
}

std::string Text(std::string text)
{
#ifdef _WIN32
    // Resuming at + 2 steps over the inserted '\r' and the '\n' it precedes; a smaller step would
    // find the same newline for ever. In "a\nb" the newline is at 1, and the search goes on from
    // 3, at 'b'.
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2))
        text.insert(at, 1, '\r');
#endif
    return text;
}

std::string Native(std::string path)
{
#ifdef _WIN32
    std::replace(path.begin(), path.end(), '/', '\\');
#endif
    return path;
}

ProgramRun RunCliWith(const std::vector<std::string>& arguments, ProgramOptions options)
{
#ifndef _WIN32
    // Goes in front of the caller's variables, in this function's own copy of the options.
    options.environment.insert(options.environment.begin(), "PATH=/usr/bin:/bin");
#endif
    std::vector<std::string> command = {CliPath()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return RunProgram(command, options);
}

#ifdef _WIN32
ProgramRun RunCli(const std::vector<std::string>& arguments, const std::vector<std::string>& environment)
{
    ProgramOptions options;
    options.environment = environment;
    return RunCliWith(arguments, options);
}
#else
ProgramRun RunCli(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                  const ChildLimits& limits)
{
    ProgramOptions options;
    options.environment = environment;
    options.limits = limits;
    return RunCliWith(arguments, options);
}
#endif

Inputs::Inputs()
{
    WriteBytes(first, DataBytes("fitbit-export/weight-2023-01-01.json"));
    WriteBytes(second, DataBytes("fitbit-export/weight-2023-01-31.json"));
}

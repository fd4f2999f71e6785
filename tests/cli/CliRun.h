#pragma once

// Running build/quillory-cli (build-win/quillory-cli.exe) from a test, and
// the small fixtures the command-line tests share.

#include "ChildProcess.h"
#include "TestFiles.h"

#include <string>
#include <vector>

std::string Utf8(const wxString& text);

// The converter's full path.
std::string CliPath();

// What the converter's output streams carry of `text`: on Windows the C
// library writes every line end as CR LF (text mode), as Windows programs'
// console output does.
std::string Text(std::string text);

// "a/b" with the platform's separator.
std::string Native(std::string path);

// Runs the converter with `arguments` and `options`. On Windows the
// environment is the tests' own plus `options.environment`; elsewhere it
// is a minimal one (no LANG) plus `options.environment`.
ProgramRun RunCliWith(const std::vector<std::string>& arguments, ProgramOptions options);

#ifdef _WIN32
ProgramRun RunCli(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {});
#else
ProgramRun RunCli(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {},
                  const ChildLimits& limits = {});
#endif

// The expected CSV files of the two sample exports, under tests/data.
extern const char* const kFirstExpected;
extern const char* const kSecondExpected;

// A folder holding the two sample exports.
struct Inputs
{
    ScratchFolder folder;
    wxString first = folder / "weight-2023-01-01.json";
    wxString second = folder / "weight-2023-01-31.json";

    Inputs();
};

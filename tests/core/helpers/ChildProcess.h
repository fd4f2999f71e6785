#pragma once

// Running programs to their end with their output captured, and, on POSIX
// systems, running code in a child process: as an unprivileged user, so
// that permission checks can fail although the tests run as root, or with
// a limit on the size of the files it writes or the memory it uses, so
// that a write or an allocation fails for real part-way.

#include <functional>
#include <string>
#include <vector>

#ifndef _WIN32
struct ChildLimits
{
    // Run as "nobody" when the tests run as root (otherwise as they are).
    bool unprivileged = false;
    // Largest file the child may write, in bytes; negative: no limit.
    long long fileSizeLimit = -1;
    // Most memory (address space) the child may use, in bytes; negative:
    // no limit.
    long long memoryLimit = -1;
    // Seconds after which the child is killed (SIGALRM), so that a child
    // that hangs fails the test instead of holding it up; 0: no limit.
    unsigned timeLimitSeconds = 0;
};

// Runs `work` in a forked child and returns the text it returned; a child
// that could not take on the limits, or died, returns a text saying so.
std::string RunInChild(const std::function<std::string()>& work, const ChildLimits& limits);
#endif

struct ProgramRun
{
    int exitCode = -1;
    std::string out;
    std::string err;
    // POSIX: the most memory the program held at once (its peak resident
    // set, at least that of the tests when it started); -1 elsewhere.
    long long peakMemory = -1;
};

struct ProgramOptions
{
    // POSIX: the whole environment, "NAME=value". Windows: variables set on
    // top of the tests' own environment, without which Windows programs
    // may not start.
    std::vector<std::string> environment;
    std::string workingFolder; // empty: the tests' own
#ifndef _WIN32
    ChildLimits limits;
#endif
};

// Runs a program (arguments[0] is its path; all texts UTF-8) to its end,
// capturing its standard output and standard error.
ProgramRun RunProgram(const std::vector<std::string>& arguments, const ProgramOptions& options);

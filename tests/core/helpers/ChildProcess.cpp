/*
 * Starts a program with its output and error streams tied to two pipes, drains both pipes at once,
 * then waits for the exit code; Windows and POSIX systems each have their own RunProgram. In both,
 * the parent must close its writing ends before it reads, or the reads would not end, and must
 * read before it waits, or a child facing a full pipe would hang. The POSIX half can also fork to
 * run a function whose text comes back through a pipe, and there the limits are taken on in the
 * child, between the fork and the work or exec.
 */
#include "ChildProcess.h"

#ifdef _WIN32
#include <wx/string.h>

#include <windows.h>

#include <algorithm>
#include <map>
#include <thread>

namespace
{
// One argument as the C runtime of the started program will split it
// again: quoted when it holds blanks or quotes, with the backslashes before
// a quote (or the closing one) doubled.
std::wstring Quoted(const std::wstring& argument)
{
    // An empty argument is quoted too, as "", or it would vanish from the command line.
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos)
        return argument;
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t character : argument)
    {
        if (character == L'\\')
        {
            ++backslashes;
            continue;
        }
        // Backslashes are held back until the next character shows whether they stand before a
        // quote. With one held back, a quote gets 2 * 1 + 1 = 3, which splits back into one
        // backslash and a literal quote; before another character the one stays one.
        quoted.append(character == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += character;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

std::wstring Wide(const std::string& utf8)
{
    return wxString::FromUTF8(utf8).ToStdWstring();
}

// The tests' environment with `changes` ("NAME=value") applied, as the
// sorted block CreateProcessW takes. Names are compared without case.
std::wstring EnvironmentBlock(const std::vector<std::string>& changes)
{
    struct NoCase
    {
        // Names differing in case alone are one key: a change "PATH=x" replaces the value of an
        // existing "Path", which keeps its spelling.
        bool operator()(const std::wstring& a, const std::wstring& b) const { return _wcsicmp(a.c_str(), b.c_str()) < 0; }
    };
    std::map<std::wstring, std::wstring, NoCase> variables;
    auto add = [&](const std::wstring& entry) {
        // Searching from index 1 splits "=C:=C:\dir" into the name "=C:" and the value "C:\dir".
        // An entry with no such sign is dropped.
        const std::size_t equals = entry.find(L'=', 1); // "=C:=C:\\" entries start with "="
        if (equals != std::wstring::npos)
            variables[entry.substr(0, equals)] = entry.substr(equals + 1);
    };
    wchar_t* own = GetEnvironmentStringsW();
    for (const wchar_t* entry = own; *entry; entry += wcslen(entry) + 1)
        add(entry);
    FreeEnvironmentStringsW(own);
    // Applied after the inherited variables so that the changes win; of two changes to one name
    // the later holds.
    for (const std::string& change : changes)
        add(Wide(change));
    std::wstring block;
    for (const auto& [name, value] : variables)
        block += name + L"=" + value + L'\0';
    // Each entry ends in a null, and this further null ends the block.
    return block + L'\0';
}

void ReadAll(HANDLE pipe, std::string& sink)
{
    char block[4096];
    DWORD count = 0;
    while (ReadFile(pipe, block, sizeof block, &count, nullptr) && count > 0)
        sink.append(block, count);
}
} // namespace

ProgramRun RunProgram(const std::vector<std::string>& arguments, const ProgramOptions& options)
{
    ProgramRun run;
    SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
    HANDLE outRead = nullptr, outWrite = nullptr, errRead = nullptr, errWrite = nullptr;
    if (!CreatePipe(&outRead, &outWrite, &inheritable, 0) || !CreatePipe(&errRead, &errWrite, &inheritable, 0))
        return run;
    // The reading ends stay with the parent; the child is to inherit the writing ends and the
    // input.
    SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
    // The child finds its input at an end at once instead of waiting on the tests' console.
    HANDLE input = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable, OPEN_EXISTING,
                               0, nullptr);

    std::wstring commandLine;
    for (const std::string& argument : arguments)
        commandLine += (commandLine.empty() ? L"" : L" ") + Quoted(Wide(argument));
    std::wstring environment = EnvironmentBlock(options.environment);
    const std::wstring folder = Wide(options.workingFolder);

    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = outWrite;
    startup.hStdError = errWrite;
    PROCESS_INFORMATION process = {};
    // With no application name, the program is taken from the first argument on the command line,
    // which must be a writable buffer because CreateProcessW may change it.
    const bool started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE,
                                        CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW, environment.data(),
                                        folder.empty() ? nullptr : folder.c_str(), &startup, &process);
    if (!started)
        run.err = "CreateProcessW failed with error " + std::to_string(GetLastError());
    // Only the child holds the writing ends now, so the reads end with it.
    CloseHandle(outWrite);
    CloseHandle(errWrite);
    CloseHandle(input);
    if (started)
    {
        // Reading one pipe after the other could deadlock, with the child stuck on a full error
        // pipe while this side waits for output. Each thread fills its own string, and run.err is
        // complete after the join.
        std::thread errors([&] { ReadAll(errRead, run.err); });
        ReadAll(outRead, run.out);
        errors.join();
        // The pipes can close before the process has ended, so the exit code is asked for after
        // this wait.
        WaitForSingleObject(process.hProcess, INFINITE);
        DWORD exitCode = 0;
        GetExitCodeProcess(process.hProcess, &exitCode);
        run.exitCode = static_cast<int>(exitCode);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(outRead);
    CloseHandle(errRead);
    return run;
}
#else
#include <cerrno>
#include <csignal>
#include <cstring>
#include <grp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
const uid_t kNobody = 65534;
const gid_t kNoGroup = 65534;

// In the child: false, with the reason in `error`, when a limit could not
// be taken on. Dropping root must really happen, or a permission test
// would pass for the wrong reason.
bool TakeOnLimits(const ChildLimits& limits, std::string& error)
{
    if (limits.fileSizeLimit >= 0)
    {
        const rlimit size = {static_cast<rlim_t>(limits.fileSizeLimit), static_cast<rlim_t>(limits.fileSizeLimit)};
        // By default the signal would kill the child. Being ignored carries over an exec, so a
        // started program gets the error as well.
        signal(SIGXFSZ, SIG_IGN); // a write past the limit then fails with EFBIG
        if (setrlimit(RLIMIT_FSIZE, &size) != 0)
        {
            error = "cannot limit the file size";
            return false;
        }
    }
    if (limits.memoryLimit >= 0)
    {
        const rlimit memory = {static_cast<rlim_t>(limits.memoryLimit), static_cast<rlim_t>(limits.memoryLimit)};
        if (setrlimit(RLIMIT_AS, &memory) != 0)
        {
            error = "cannot limit the memory";
            return false;
        }
    }
    if (limits.timeLimitSeconds > 0)
        alarm(limits.timeLimitSeconds); // stays set across exec
    if (limits.unprivileged && geteuid() == 0)
    {
        // Groups go first, then the group ID, then the user ID: once the user is no longer root,
        // the other two calls would be refused.
        if (setgroups(0, nullptr) != 0 || setgid(kNoGroup) != 0 || setuid(kNobody) != 0 || geteuid() == 0)
        {
            error = "cannot drop root";
            return false;
        }
    }
    return true;
}

void WriteAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size())
    {
        // A write may take just part of the text, so the next one starts where it stopped.
        const ssize_t written = write(fd, text.data() + done, text.size() - done);
        if (written <= 0)
            return;
        done += static_cast<std::size_t>(written);
    }
}

std::string Describe(int status)
{
    if (WIFSIGNALED(status))
        return "child died from signal " + std::to_string(WTERMSIG(status));
    return std::string();
}

// Reads both pipes to their ends at the same time, so that a child that
// fills one of them never blocks.
void ReadPipes(int outFd, int errFd, std::string& out, std::string& err)
{
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::string* sinks[2] = {&out, &err};
    int open = 2;
    while (open > 0)
    {
        if (poll(fds, 2, -1) < 0 && errno != EINTR)
            return;
        for (int index = 0; index < 2; ++index)
        {
            // A hang-up counts as ready too, since a pipe closed without data left may report
            // nothing else. One read per report does not block.
            if (fds[index].fd < 0 || !(fds[index].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char block[4096];
            const ssize_t count = read(fds[index].fd, block, sizeof block);
            if (count > 0)
            {
                sinks[index]->append(block, static_cast<std::size_t>(count));
                continue;
            }
            close(fds[index].fd);
            // poll skips negative descriptors, so the other pipe can go on alone.
            fds[index].fd = -1;
            --open;
        }
    }
}
} // namespace

// Whatever `work` changes in memory, failed test expectations included, stays in the child; the
// returned text is what comes back.
std::string RunInChild(const std::function<std::string()>& work, const ChildLimits& limits)
{
    int channel[2];
    if (pipe(channel) != 0)
        return "cannot create a pipe";
    const pid_t child = fork();
    if (child == 0)
    {
        close(channel[0]);
        std::string error;
        WriteAll(channel[1], TakeOnLimits(limits, error) ? work() : "child: " + error);
        // Leaves without running exit handlers or flushing stream buffers copied from the parent,
        // whose contents could otherwise appear twice.
        _exit(0);
    }
    close(channel[1]);
    std::string result;
    char block[4096];
    ssize_t count = 0;
    // An interrupted read has count -1; it appends nothing and is tried again.
    while ((count = read(channel[0], block, sizeof block)) > 0 || (count < 0 && errno == EINTR))
        result.append(block, static_cast<std::size_t>(count > 0 ? count : 0));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    const std::string death = Describe(status);
    // A death by signal replaces any text that arrived before it.
    return death.empty() ? result : death;
}

ProgramRun RunProgram(const std::vector<std::string>& arguments, const ProgramOptions& options)
{
    int outPipe[2];
    int errPipe[2];
    ProgramRun run;
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0)
        return run;
    const pid_t child = fork();
    if (child == 0)
    {
        dup2(outPipe[1], STDOUT_FILENO);
        dup2(errPipe[1], STDERR_FILENO);
        close(outPipe[0]);
        close(errPipe[0]);
        std::string error;
        // The limits come first, so the working folder must be one that the unprivileged user can
        // enter.
        if (!TakeOnLimits(options.limits, error) ||
            (!options.workingFolder.empty() && chdir(options.workingFolder.c_str()) != 0))
        {
            WriteAll(STDERR_FILENO, "child: " + error + "\n");
            _exit(127);
        }
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (const std::string& entry : options.environment)
            envp.push_back(const_cast<char*>(entry.c_str()));
        envp.push_back(nullptr);
        // The path is used as given, without a search through PATH, and the call returns only when
        // it fails.
        execve(argv[0], argv.data(), envp.data());
        WriteAll(STDERR_FILENO, std::string("child: exec failed: ") + std::strerror(errno) + "\n");
        _exit(127);
    }
    close(outPipe[1]);
    close(errPipe[1]);
    ReadPipes(outPipe[0], errPipe[0], run.out, run.err);
    int status = 0;
    struct rusage usage = {};
    // Reports the usage of this one child, not a maximum over all children so far.
    wait4(child, &status, 0, &usage);
    // A child ended by signal 9 gives 128 + 9 = 137, as shells report it.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.peakMemory = static_cast<long long>(usage.ru_maxrss) * 1024;
    return run;
}
#endif

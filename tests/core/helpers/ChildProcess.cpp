#include "ChildProcess.h"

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
        signal(SIGXFSZ, SIG_IGN); // a write past the limit then fails with EFBIG
        if (setrlimit(RLIMIT_FSIZE, &size) != 0)
        {
            error = "cannot limit the file size";
            return false;
        }
    }
    if (limits.unprivileged && geteuid() == 0)
    {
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
            fds[index].fd = -1;
            --open;
        }
    }
}
} // namespace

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
        _exit(0);
    }
    close(channel[1]);
    std::string result;
    char block[4096];
    ssize_t count = 0;
    while ((count = read(channel[0], block, sizeof block)) > 0 || (count < 0 && errno == EINTR))
        result.append(block, static_cast<std::size_t>(count > 0 ? count : 0));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    const std::string death = Describe(status);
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
        execve(argv[0], argv.data(), envp.data());
        WriteAll(STDERR_FILENO, std::string("child: exec failed: ") + std::strerror(errno) + "\n");
        _exit(127);
    }
    close(outPipe[1]);
    close(errPipe[1]);
    ReadPipes(outPipe[0], errPipe[0], run.out, run.err);
    int status = 0;
    waitpid(child, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

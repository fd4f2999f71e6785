// The write path. A write that fails part-way (on POSIX systems a file size
// limit, so the system really refuses the bytes, also for root; on Windows
// a target that another program holds open, so the finished file cannot
// replace it) leaves an existing output exactly as it was and no partial or
// temporary file behind. Nothing at the output's name is replaced unasked,
// nothing that is not a file is ever opened or replaced, no link is
// followed, and no temporary file outlives the process.

#include "AtomicFileWriter.h"
#include "ChildProcess.h"
#include "FolderFlushBatch.h"
#include "LogRecorder.h"
#include "TestFiles.h"
#include "CsvWeighInFormat.h"
#include "DocumentCsv.h"
#include "WeighInFileWriter.h"
#include "WeightFileConverter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#ifdef _WIN32
#include "WindowsTestSupport.h"
#else
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <dirent.h>
#include <dlfcn.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>
#endif

using nlohmann::ordered_json;

namespace
{
using Outcome = WeightFileConverter::Outcome;

std::string InputFor(int weight)
{
    return "[{\"date\": \"01/15/23\", \"weight\": " + std::to_string(weight) + "}]";
}

std::string CsvFor(int weight)
{
    return CsvBytes({("2023-01-15," + std::to_string(weight) + ".00,0.00,0.00").c_str()});
}

// Writes the CSV of `doc` as every output is written (WeighInFileWriter),
// replacing what is at `path`; true when it was written.
bool SaveCsv(const wxString& path, const ordered_json& doc, bool includeTime = false)
{
    CsvWeighInFormat csv(includeTime);
    return WeighInFileWriter(csv).Save(path, DocumentCsv::Lines(doc, ConversionOptions{includeTime}), true) ==
           AtomicFileWriter::Result::Done;
}

const char* NameOf(Outcome outcome)
{
    return outcome == Outcome::Converted ? "Converted" : outcome == Outcome::OutputTaken ? "OutputTaken" : "Failed";
}

// Converts, replacing only when asked; the outcome and the messages.
std::string ConvertAndLog(const wxString& input, const wxString& output, bool replaceExisting = false)
{
    LogRecorder log;
    const std::string outcome = NameOf(WeightFileConverter::Convert(input, output, ConversionOptions{}, replaceExisting));
    return outcome + log.Joined();
}

// Makes the writer give its files a temporary name, as on file systems
// without unnamed files, while it exists.
class NamedFilesOnly
{
public:
    explicit NamedFilesOnly(bool named = true) { AtomicFileWriter::AllowUnnamedFiles(!named); }
    ~NamedFilesOnly() { AtomicFileWriter::AllowUnnamedFiles(true); }
};

// Whatever holds the output name (here a file; on POSIX systems also
// links, TargetTakenByLinks) is left exactly as it was.
TEST(AtomicWrite, NeverReplacesAFileAtTheOutputNameUnasked)
{
    for (const bool named : {false, true})
    {
        NamedFilesOnly mode(named);
        ScratchFolder folder;
        WriteBytes(folder / "in.json", InputFor(80));
        WriteBytes(folder / "out.csv", "precious");
        EXPECT_EQ(ConvertAndLog(folder / "in.json", folder / "out.csv"), "OutputTaken");
        EXPECT_EQ(ReadBytes(folder / "out.csv"), "precious");
        EXPECT_EQ(ListFolder(folder.Path()), "in.json\nout.csv\n");
    }
}

// A folder at the output name (on POSIX systems also a pipe, a socket, a
// device: NothingThatIsNotAFileIsOpenedOrReplaced) is refused either way.
TEST(AtomicWrite, RefusesAFolderAtTheOutputName)
{
    ScratchFolder folder;
    WriteBytes(folder / "in.json", InputFor(80));
    const wxString output = folder.MakeFolder("out.csv");
    for (const bool replace : {false, true})
    {
        EXPECT_EQ(ConvertAndLog(folder / "in.json", output, replace),
                  "Failed|Error - This is not a file (it is a folder, pipe, socket or device):\n" + output.utf8_string());
        EXPECT_EQ(ListFolder(folder.Path()), "in.json\nout.csv\n");
        EXPECT_EQ(ListFolder(output), "");
    }
}

// Two runs write the same names at once, neither asked to replace: each
// name is written once, by the run that reports it converted, and the
// other run finds it taken. Bounded by a count of names and a time. (Only
// Linux has unnamed files; elsewhere both rounds write named ones.)
TEST(AtomicWrite, TwoRunsAtOnceNeverReplaceEachOther)
{
    const int kNames = 150;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (const bool named : {false, true})
    {
        NamedFilesOnly mode(named);
        ScratchFolder folder;
        WriteBytes(folder / "a.json", InputFor(1));
        WriteBytes(folder / "b.json", InputFor(2));
        std::vector<Outcome> outcomes[2];
        auto run = [&](int writer) {
            const wxString input = folder / (writer == 0 ? "a.json" : "b.json");
            for (int name = 0; name < kNames && std::chrono::steady_clock::now() < deadline; ++name)
                outcomes[writer].push_back(WeightFileConverter::Convert(
                    input, folder / wxString::Format("out%d.csv", name), ConversionOptions{}, false));
        };
        std::thread other(run, 1);
        run(0);
        other.join();
        const std::size_t both = std::min(outcomes[0].size(), outcomes[1].size());
        ASSERT_GT(both, 10u) << "too few names in the time";
        for (std::size_t name = 0; name < both; ++name)
        {
            const Outcome a = outcomes[0][name];
            const Outcome b = outcomes[1][name];
            EXPECT_TRUE((a == Outcome::Converted && b == Outcome::OutputTaken) ||
                        (a == Outcome::OutputTaken && b == Outcome::Converted))
                << name << ": " << NameOf(a) << ", " << NameOf(b);
            EXPECT_EQ(ReadBytes(folder / wxString::Format("out%d.csv", static_cast<int>(name))),
                      CsvFor(a == Outcome::Converted ? 1 : 2))
                << name;
        }
    }
}

#ifndef _WIN32
ordered_json Records(int count)
{
    ordered_json doc = ordered_json::array();
    for (int day = 0; day < count; ++day)
        doc.push_back({{"date", "01/" + std::to_string(day % 28 + 1) + "/" + std::to_string(day / 28 % 100)},
                       {"weight", 180.4}});
    return doc;
}

// Records that make a CSV file of many MB with times: each has its own
// date and time.
ordered_json TimedRecords(int count)
{
    ordered_json doc = ordered_json::array();
    for (int index = 0; index < count; ++index)
        doc.push_back({{"date", "01/" + std::to_string(index % 28 + 1) + "/2023"},
                       {"time", std::to_string(index / 28 / 3600 % 24) + ":" + std::to_string(index / 28 / 60 % 60) +
                                    ":" + std::to_string(index / 28 % 60)},
                       {"weight", 180.4}});
    return doc;
}

// Saves in a child that may write files of at most `limit` bytes; returns
// the result and the messages.
std::string SaveWithSizeLimit(const wxString& path, const ordered_json& doc, long long limit)
{
    ChildLimits limits;
    limits.fileSizeLimit = limit;
    return RunInChild(
        [&] {
            LogRecorder log;
            const bool done = SaveCsv(path, doc);
            return std::string(done ? "true" : "false") + log.Joined();
        },
        limits);
}

TEST(AtomicWrite, AFailedWriteKeepsTheExistingFileAndLeavesNothingElse)
{
    // Small documents fail when the file is flushed, large ones while the
    // lines are written.
    for (const int records : {20, 5000})
    {
        ScratchFolder out;
        const wxString path = out / "out.csv";
        WriteBytes(path, "the previous conversion");
        const std::string outcome = SaveWithSizeLimit(path, Records(records), 100);
        EXPECT_EQ(outcome.substr(0, 6), "false|") << records;
        const std::string lastMessage = "|Error Writing to File:\n" + path.utf8_string();
        EXPECT_EQ(outcome.substr(outcome.size() - lastMessage.size()), lastMessage) << outcome;
        EXPECT_NE(outcome.find("File too large"), std::string::npos) << outcome;
        EXPECT_EQ(ReadBytes(path), "the previous conversion");
        EXPECT_EQ(ListFolder(out.Path()), "out.csv\n");
    }
}

TEST(AtomicWrite, AFailedWriteOfANewFileLeavesNoFile)
{
    ScratchFolder out;
    const std::string outcome = SaveWithSizeLimit(out / "new.csv", Records(20), 100);
    EXPECT_EQ(outcome.substr(0, 6), "false|");
    EXPECT_EQ(ListFolder(out.Path()), "");
}

TEST(AtomicWrite, TheSameWriteSucceedsWithinTheLimit)
{
    ScratchFolder out;
    const wxString path = out / "out.csv";
    WriteBytes(path, "the previous conversion");
    EXPECT_EQ(SaveWithSizeLimit(path, Records(20), 100000), "true");
    EXPECT_EQ(ReadBytes(path).substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(ListFolder(out.Path()), "out.csv\n");
}

std::string LinkTargetOf(const wxString& path)
{
    char target[4096];
    const ssize_t length = readlink(path.fn_str(), target, sizeof target);
    return length < 0 ? std::string("(no link)") : std::string(target, static_cast<std::size_t>(length));
}

void MakeLink(const wxString& target, const wxString& path)
{
    ASSERT_EQ(symlink(target.fn_str(), path.fn_str()), 0) << path;
}

// A link at the output name, dangling or not, is an output that exists:
// nothing is created where it points, and it is not replaced unasked.
TEST(AtomicWrite, TargetTakenByLinks)
{
    ScratchFolder folder;
    WriteBytes(folder / "in.json", InputFor(80));
    WriteBytes(folder / "elsewhere", "precious");
    for (const char* target : {"elsewhere", "missing"})
    {
        const wxString output = folder / "out.csv";
        MakeLink(folder / target, output);
        EXPECT_EQ(ConvertAndLog(folder / "in.json", output), "OutputTaken") << target;
        EXPECT_EQ(LinkTargetOf(output), (folder / target).utf8_string());
        EXPECT_EQ(ReadBytes(folder / "elsewhere"), "precious");
        EXPECT_EQ(ListFolder(folder.Path()), "elsewhere\nin.json\nout.csv\n");
        unlink(output.fn_str());
    }
}

// Asked to replace, the link itself is replaced by a new file with the
// usual permissions; what it points to is neither written, created, nor
// the source of the new file's permission bits.
TEST(AtomicWrite, ReplacesALinkWithoutFollowingIt)
{
    ScratchFolder folder;
    WriteBytes(folder / "in.json", InputFor(80));
    WriteBytes(folder / "elsewhere", "precious");
    chmod((folder / "elsewhere").fn_str(), 04755);
    const mode_t previous = umask(022);
    for (const char* target : {"elsewhere", "missing"})
    {
        const wxString output = folder / "out.csv";
        MakeLink(folder / target, output);
        EXPECT_EQ(ConvertAndLog(folder / "in.json", output, true), "Converted") << target;
        EXPECT_TRUE(S_ISREG(LinkStatOf(output).st_mode));
        EXPECT_EQ(LinkStatOf(output).st_mode & 07777, 0644u) << target;
        EXPECT_EQ(ReadBytes(output), CsvFor(80));
        EXPECT_EQ(ReadBytes(folder / "elsewhere"), "precious");
        EXPECT_EQ(StatOf(folder / "elsewhere").st_mode & 07777, 04755u);
        EXPECT_EQ(ListFolder(folder.Path()), "elsewhere\nin.json\nout.csv\n");
        unlink(output.fn_str());
    }
    umask(previous);
}

// As a user without privileges (who links an unnamed file in through
// /proc on older kernels), a new file is written and then replaced.
TEST(AtomicWrite, AnUnprivilegedUserWritesAndReplaces)
{
    for (const bool named : {false, true})
    {
        ScratchFolder folder;
        chmod(folder.Path().fn_str(), 0777);
        const wxString output = folder / "out.csv";
        ChildLimits limits;
        limits.unprivileged = true;
        const std::string outcome = RunInChild(
            [&] {
                NamedFilesOnly mode(named);
                LogRecorder log;
                const bool written = SaveCsv(output, Records(1)) &&
                                     SaveCsv(output, ordered_json::parse("[]"));
                return (written ? "true" : "false") + log.Joined();
            },
            limits);
        EXPECT_EQ(outcome, "true") << (named ? "named" : "unnamed");
        EXPECT_EQ(ReadBytes(output), CsvBytes({}));
        EXPECT_NE(StatOf(output).st_uid, 0u);
        EXPECT_EQ(ListFolder(folder.Path()), "out.csv\n");
    }
}

// Converting in a child with a time limit: opening a pipe would block.
TEST(AtomicWrite, NothingThatIsNotAFileIsOpenedOrReplaced)
{
    ChildLimits limits;
    limits.timeLimitSeconds = 20;
    for (const char kind : {'p', 's', 'c'})
    {
        for (const bool replace : {false, true})
        {
            ScratchFolder folder;
            WriteBytes(folder / "in.json", InputFor(80));
            const wxString output = folder / "out.csv";
            if (!MakeSpecialFile(output, kind))
            {
                // Making a device takes root with CAP_MKNOD; pipes and
                // sockets anyone can make.
                if (kind == 'c')
                    std::cout << "note: no device made (" << std::strerror(errno) << "); that case is left out\n";
                else
                    ADD_FAILURE() << "cannot make a special file of kind " << kind;
                continue;
            }
            const mode_t type = LinkStatOf(output).st_mode & S_IFMT;
            const std::string outcome =
                RunInChild([&] { return ConvertAndLog(folder / "in.json", output, replace); }, limits);
            EXPECT_EQ(outcome, "Failed|Error - This is not a file (it is a folder, pipe, socket or device):\n" +
                                   output.utf8_string())
                << kind << replace;
            EXPECT_EQ(LinkStatOf(output).st_mode & S_IFMT, type);
            EXPECT_EQ(ListFolder(folder.Path()), "in.json\nout.csv\n");
        }
    }
}

// Another user who may write to the output folder swaps a link to a file
// of the victim's in for every temporary name that appears. No conversion
// writes through it, and none that reports success has left anything but
// its own CSV file at the output. Bounded by a count and a time.
TEST(AtomicWrite, ALinkSwappedInForTheTemporaryFileIsNeverFollowed)
{
    const int kTries = 300;
    for (const bool named : {false, true})
    {
        NamedFilesOnly mode(named);
        ScratchFolder folder;
        ScratchFolder victimFolder;
        const wxString victim = victimFolder / "victim";
        WriteBytes(victim, "precious");
        WriteBytes(folder / "in.json", InputFor(80));
        const wxString output = folder / "out.csv";
        WriteBytes(output, "previous");
        std::atomic<bool> stop{false};
        std::thread attacker([&] {
            const std::string victimPath(victim.fn_str());
            DIR* listing = opendir(folder.Path().fn_str());
            while (!stop)
            {
                rewinddir(listing);
                while (const dirent* entry = readdir(listing))
                {
                    if (std::strncmp(entry->d_name, ".quillory-", 10) != 0)
                        continue;
                    unlinkat(dirfd(listing), entry->d_name, 0);
                    symlinkat(victimPath.c_str(), dirfd(listing), entry->d_name);
                }
            }
            closedir(listing);
        });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (int attempt = 0; attempt < kTries && std::chrono::steady_clock::now() < deadline; ++attempt)
        {
            LogRecorder log;
            if (WeightFileConverter::Convert(folder / "in.json", output, ConversionOptions{}, true) == Outcome::Converted)
            {
                EXPECT_TRUE(S_ISREG(LinkStatOf(output).st_mode)) << attempt;
                EXPECT_EQ(ReadBytes(output), CsvFor(80)) << attempt;
            }
            else
            {
                EXPECT_FALSE(log.Messages().empty());
            }
            ASSERT_EQ(ReadBytes(victim), "precious") << "written through a link, attempt " << attempt;
        }
        stop = true;
        attacker.join();
        for (const wxString& name : wxSplit(ListFolder(folder.Path()), '\n'))
        {
            if (name.StartsWith(".quillory-"))
            {
                EXPECT_TRUE(S_ISLNK(LinkStatOf(folder / name).st_mode)) << "a temporary file left: " << name;
            }
        }
    }
}

// SIGINT, SIGTERM and SIGHUP (and, with unnamed files, even SIGKILL) at a
// random moment of writing a large file leave no temporary file, and still
// end the process by that signal.
TEST(AtomicWrite, NoTemporaryFileOutlivesTheProcess)
{
    const std::string lines = DocumentCsv::Lines(TimedRecords(150000), ConversionOptions{true});
    CsvWeighInFormat csv(true);
    std::mt19937 random(12345);
    struct Case
    {
        bool named;
        int signalNumber;
    };
    const Case cases[] = {{true, SIGINT},   {true, SIGTERM},  {true, SIGHUP},   {false, SIGINT},
                          {false, SIGTERM}, {false, SIGHUP}, {false, SIGKILL}};
    for (const Case& test : cases)
    {
        for (int round = 0; round < 3; ++round)
        {
            ScratchFolder folder;
            const wxString output = folder / "out.csv";
            const pid_t child = fork();
            if (child == 0)
            {
                AtomicFileWriter::AllowUnnamedFiles(!test.named);
                wxLog::EnableLogging(false);
                for (;;)
                {
                    unlink(output.fn_str());
                    WeighInFileWriter(csv).Save(output, lines, true);
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20 + random() % 300));
            kill(child, test.signalNumber);
            int status = 0;
            waitpid(child, &status, 0);
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == test.signalNumber) << test.signalNumber;
            const std::string left = ListFolder(folder.Path());
            EXPECT_TRUE(left.empty() || left == "out.csv\n")
                << "signal " << test.signalNumber << (test.named ? ", named" : ", unnamed") << ": " << left;
        }
    }
}
} // namespace

// Records the file descriptors flushed to disk: this definition takes the
// place of the C library's in this test program.
namespace
{
struct Flush
{
    ino_t inode;
    bool folder;
    ino_t targetInode; // of the watched name at that moment
};
std::vector<Flush> g_flushes;
wxString g_flushWatched;
} // namespace

extern "C" int fsync(int fd)
{
    using Fsync = int (*)(int);
    static const Fsync real = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
    struct stat status;
    if (!g_flushWatched.empty() && fstat(fd, &status) == 0)
        g_flushes.push_back({status.st_ino, S_ISDIR(status.st_mode), LinkStatOf(g_flushWatched).st_ino});
    return real(fd);
}

namespace
{
// The new file's bytes are on disk before it takes the place of the old
// one, and the folder is flushed once the new name is in it.
TEST(AtomicWrite, FlushesTheFileBeforeItTakesTheNameAndTheFolderAfter)
{
    for (const bool named : {false, true})
    {
        NamedFilesOnly mode(named);
        ScratchFolder folder;
        const wxString output = folder / "out.csv";
        WriteBytes(output, "previous");
        const ino_t previous = LinkStatOf(output).st_ino;
        g_flushes.clear();
        g_flushWatched = output;
        EXPECT_TRUE(SaveCsv(output, Records(20)));
        g_flushWatched.clear();
        const ino_t written = LinkStatOf(output).st_ino;
        const ino_t folderInode = StatOf(folder.Path()).st_ino;
        bool fileFlushed = false;
        bool folderFlushed = false;
        for (const Flush& flush : g_flushes)
        {
            fileFlushed |= !flush.folder && flush.inode == written && flush.targetInode == previous;
            folderFlushed |= flush.folder && flush.inode == folderInode && flush.targetInode == written;
        }
        EXPECT_TRUE(fileFlushed) << (named ? "named" : "unnamed");
        EXPECT_TRUE(folderFlushed) << (named ? "named" : "unnamed");
    }
}

// In a batch each file is still flushed before it takes its name, but the
// folder only once, when the batch ends, with every new name in it.
TEST(AtomicWrite, ABatchFlushesItsFolderOnceWhenItEnds)
{
    ScratchFolder folder;
    const ino_t folderInode = StatOf(folder.Path()).st_ino;
    const char* const names[] = {"a.csv", "b.csv", "c.csv"};
    g_flushes.clear();
    g_flushWatched = folder / "c.csv";
    int filesFlushed = 0;
    {
        FolderFlushBatch batch;
        for (const char* name : names)
            EXPECT_TRUE(SaveCsv(folder / name, Records(5)));
        for (const Flush& flush : g_flushes)
        {
            EXPECT_FALSE(flush.folder) << "the folder flushed before the batch ended";
            filesFlushed += flush.folder ? 0 : 1;
        }
        g_flushes.clear();
    }
    g_flushWatched.clear();
    EXPECT_EQ(filesFlushed, 3);
    ASSERT_EQ(g_flushes.size(), 1u);
    EXPECT_TRUE(g_flushes[0].folder && g_flushes[0].inode == folderInode);
    EXPECT_EQ(g_flushes[0].targetInode, LinkStatOf(folder / "c.csv").st_ino) << "flushed after the last name";

    // Without a batch, the folder is flushed after each file again.
    g_flushes.clear();
    g_flushWatched = folder / "d.csv";
    EXPECT_TRUE(SaveCsv(folder / "d.csv", Records(5)));
    g_flushWatched.clear();
    ASSERT_EQ(g_flushes.size(), 2u);
    EXPECT_TRUE(g_flushes[1].folder && g_flushes[1].targetInode == LinkStatOf(folder / "d.csv").st_ino);
}
#else
// The target is open in another program that lets others read and write it
// but not delete or replace it: the new file is written in full, and then
// cannot take the target's place.
TEST(AtomicWrite, AReplaceThatFailsKeepsTheExistingFileAndLeavesNothingElse)
{
    ScratchFolder out;
    const wxString path = out / "out.csv";
    WriteBytes(path, "the previous conversion");
    HeldFile held(path, FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_TRUE(held.IsOpen());
    {
        LogRecorder log;
        EXPECT_FALSE(SaveCsv(path, ordered_json::parse("[]")));
        // The system's reason first (its code differs between Windows and Wine).
        const std::vector<wxString>& messages = log.Messages();
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_TRUE(messages[0].StartsWith("can't create file '" + path + "' (error ")) << messages[0];
        EXPECT_EQ(messages[1], "Error Writing to File:\n" + path);
    }
    EXPECT_EQ(ListFolder(out.Path()), "out.csv\n");
    held.Release();
    EXPECT_EQ(ReadBytes(path), "the previous conversion");

    EXPECT_TRUE(SaveCsv(path, ordered_json::parse("[]")));
    EXPECT_EQ(ReadBytes(path), CsvBytes({}));
    EXPECT_EQ(ListFolder(out.Path()), "out.csv\n");
}
#endif
} // namespace

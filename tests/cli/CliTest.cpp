// End-to-end runs of quillory-cli: files written, messages, exit status.

#include "ChildProcess.h"
#include "TestFiles.h"
#include "TestLocale.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>

namespace
{
const std::string kCli = QUILLORY_CLI;
const std::string kUsageStart = "Usage: quillory-cli [--include-time] [--keep-time] [--overwrite | --rename] [-o DIR] FILE...\n";

std::string Utf8(const wxString& text)
{
    return text.utf8_string();
}

// Runs the converter with `arguments`, in a minimal environment (no LANG)
// plus `environment`.
ProgramRun RunCli(const std::vector<std::string>& arguments, const std::vector<std::string>& environment = {},
                  const ChildLimits& limits = {})
{
    ProgramOptions options;
    options.environment = {"PATH=/usr/bin:/bin"};
    options.environment.insert(options.environment.end(), environment.begin(), environment.end());
    options.limits = limits;
    std::vector<std::string> command = {kCli};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return RunProgram(command, options);
}

// A folder holding the two sample exports.
struct Inputs
{
    ScratchFolder folder;
    wxString first = folder / "weight-2023-01-01.json";
    wxString second = folder / "weight-2023-01-31.json";

    Inputs()
    {
        WriteBytes(first, DataBytes("fitbit-export/weight-2023-01-01.json"));
        WriteBytes(second, DataBytes("fitbit-export/weight-2023-01-31.json"));
    }
};

TEST(Cli, ConvertsIntoTheFolderOfTheFirstInput)
{
    Inputs in;
    const ProgramRun run = RunCli({Utf8(in.first), Utf8(in.second)});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "Converted 2 out of 2 files.\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(ReadBytes(in.folder / "weight-2023-01-01.csv"), DataBytes("expected/date-only/weight-2023-01-01.csv"));
    EXPECT_EQ(ReadBytes(in.folder / "weight-2023-01-31.csv"), DataBytes("expected/date-only/weight-2023-01-31.csv"));
}

TEST(Cli, WritesTimesIntoTheFolderGiven)
{
    Inputs in;
    ScratchFolder out;
    const ProgramRun run = RunCli({"--include-time", "-o", Utf8(out.Path()), Utf8(in.first)});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(ReadBytes(out / "weight-2023-01-01.csv"), DataBytes("expected/with-time/weight-2023-01-01.csv"));
    EXPECT_EQ(ListFolder(out.Path()), "weight-2023-01-01.csv\n");
}

TEST(Cli, LeavesAnExistingOutputAloneUnlessAsked)
{
    Inputs in;
    const wxString output = in.folder / "weight-2023-01-01.csv";
    WriteBytes(output, "old");

    const ProgramRun kept = RunCli({Utf8(in.first)});
    EXPECT_EQ(kept.exitCode, 1);
    EXPECT_EQ(kept.out, "Converted 0 out of 1 files.\n");
    EXPECT_EQ(kept.err, "File already exists, left unchanged (use --overwrite or --rename):\n" + Utf8(output) + "\n");
    EXPECT_EQ(ReadBytes(output), "old");

    const ProgramRun renamed = RunCli({"--rename", Utf8(in.first)});
    EXPECT_EQ(renamed.exitCode, 0);
    EXPECT_EQ(ReadBytes(output), "old");
    EXPECT_EQ(ReadBytes(in.folder / "weight-2023-01-01(1).csv"), DataBytes("expected/date-only/weight-2023-01-01.csv"));

    const ProgramRun replaced = RunCli({"--overwrite", Utf8(in.first)});
    EXPECT_EQ(replaced.exitCode, 0);
    EXPECT_EQ(ReadBytes(output), DataBytes("expected/date-only/weight-2023-01-01.csv"));
}

TEST(Cli, ReportsEachFailedFileAndGoesOn)
{
    Inputs in;
    const wxString missing = in.folder / "missing.json";
    const wxString object = in.folder / "object.json";
    WriteBytes(object, "{}");
    const ProgramRun run = RunCli({Utf8(missing), Utf8(object), Utf8(in.first)});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "Converted 1 out of 3 files.\n");
    EXPECT_EQ(run.err, "Error - File not found:\n" + Utf8(missing) + "\nFailed to load JSON file:\n" + Utf8(missing) +
                           "\nError saving CSV file:\n" + Utf8(in.folder / "object.csv") + "\n");
    EXPECT_TRUE(FileExists(in.folder / "weight-2023-01-01.csv"));
}

TEST(Cli, AnswersUsageErrorsWithStatusTwo)
{
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{}, "No input file given.\n"},
        {{"--bogus", "x.json"}, "Unknown long option 'bogus'\n"},
        {{"-o"}, "Option 'o' requires a value.\n"},
        {{"--overwrite", "--rename", "x.json"}, "The options --overwrite and --rename cannot be used together.\n"},
    };
    for (const auto& [arguments, error] : cases)
    {
        const ProgramRun run = RunCli(arguments);
        EXPECT_EQ(run.exitCode, 2) << error;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, error + kUsageStart + "Try 'quillory-cli --help' for more information.\n");
    }
}

TEST(Cli, PrintsHelpAndVersion)
{
    const ProgramRun help = RunCli({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"Usage: quillory-cli", "--include-time", "--keep-time", "--overwrite", "--rename",
                               "-o, --output"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    const ProgramRun version = RunCli({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "Quillory version 1.4\n");
}

TEST(Cli, KeepsTheInputModificationTime)
{
    Inputs in;
    const timespec times[2] = {{1500000000, 0}, {1588682096, 789000123}};
    ASSERT_EQ(utimensat(AT_FDCWD, in.first.fn_str(), times, 0), 0);
    ASSERT_EQ(RunCli({"--keep-time", Utf8(in.first)}).exitCode, 0);
    const struct stat output = StatOf(in.folder / "weight-2023-01-01.csv");
    EXPECT_EQ(output.st_mtim.tv_sec, 1588682096);
    EXPECT_EQ(output.st_mtim.tv_nsec, 789000123);
    EXPECT_NE(output.st_atim.tv_sec, 1588682096);
}

// File names are bytes: UTF-8 ones, and one that is not UTF-8 at all.
TEST(Cli, HandlesNonAsciiNamesUnderEveryLocale)
{
    const std::string locpath = ProvideLocale("de_DE.UTF-8");
    const std::vector<std::vector<std::string>> environments = {
        {}, {"LANG=C"}, {"LC_ALL=POSIX"}, {"LC_ALL=de_DE.UTF-8", "LOCPATH=" + locpath}, {"LANG=C.UTF-8"}};
    for (const std::vector<std::string>& environment : environments)
    {
        ScratchFolder scratch;
        const std::string folder = Utf8(scratch.Path()) + "/Dätä Ωmega";
        const std::string utf8Input = folder + "/wéight-ä.json";
        const std::string latin1Input = folder + "/gewicht-\xE4.json";
        const std::string missing = folder + "/fehlt-ö.json";
        ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
        WriteBytes(wxString::FromUTF8(utf8Input), DataBytes("fitbit-export/weight-2023-01-01.json"));
        std::FILE* raw = std::fopen(latin1Input.c_str(), "wb");
        ASSERT_NE(raw, nullptr);
        std::fputs("[]", raw);
        std::fclose(raw);

        const ProgramRun run = RunCli({utf8Input, latin1Input, missing}, environment);
        const std::string where = environment.empty() ? "no locale variables" : environment[0];
        EXPECT_EQ(run.exitCode, 1) << where;
        EXPECT_EQ(run.out, "Converted 2 out of 3 files.\n") << where;
        EXPECT_EQ(run.err, "Error - File not found:\n" + missing + "\nFailed to load JSON file:\n" + missing + "\n")
            << where;
        std::ifstream utf8Output(folder + "/wéight-ä.csv", std::ios::binary);
        std::ifstream latin1Output(folder + "/gewicht-\xE4.csv", std::ios::binary);
        EXPECT_TRUE(utf8Output.good()) << where;
        EXPECT_TRUE(latin1Output.good()) << where;
    }
}

// German number formats and a New York daylight-saving gap in force at once.
TEST(Cli, WritesFullStopsAndExactWallClockTimes)
{
    const std::string locpath = ProvideLocale("de_DE.UTF-8");
    ScratchFolder folder;
    WriteBytes(folder / "gap.json", R"([{"date": "03/12/23", "time": "02:30:00", "weight": 180.4, "fat": 21.55}])");
    const ProgramRun run = RunCli({"--include-time", Utf8(folder / "gap.json")},
                                  {"LC_ALL=de_DE.UTF-8", "LOCPATH=" + locpath, "TZ=America/New_York"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadBytes(folder / "gap.csv"), CsvBytes({"2023-03-12 02:30:00,180.40,0.00,21.55"}));
}

TEST(Cli, AFailedWriteKeepsTheExistingOutput)
{
    Inputs in;
    const wxString output = in.folder / "weight-2023-01-01.csv";
    WriteBytes(output, "the previous conversion");
    ChildLimits limits;
    limits.fileSizeLimit = 200;
    const ProgramRun run = RunCli({"--overwrite", Utf8(in.first)}, {}, limits);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "Converted 0 out of 1 files.\n");
    const std::string ending = "Error Writing to File:\n" + Utf8(output) + "\nError saving CSV file:\n" + Utf8(output) + "\n";
    ASSERT_GE(run.err.size(), ending.size());
    EXPECT_EQ(run.err.substr(run.err.size() - ending.size()), ending) << run.err;
    EXPECT_EQ(ReadBytes(output), "the previous conversion");
    EXPECT_EQ(ListFolder(in.folder.Path()), "weight-2023-01-01.csv\nweight-2023-01-01.json\nweight-2023-01-31.json\n");
}

TEST(Cli, OverwriteChecksThatTheOutputMayBeWritten)
{
    Inputs in;
    chmod(in.folder.Path().fn_str(), 0777);
    const wxString output = in.folder / "weight-2023-01-01.csv";
    WriteBytes(output, "read-only");
    chmod(output.fn_str(), 0444);
    ChildLimits limits;
    limits.unprivileged = true;
    const ProgramRun run = RunCli({"--overwrite", Utf8(in.first)}, {}, limits);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "Error - File is in use, or you do not have write permission:\n" + Utf8(output) + "\n\n");
    EXPECT_EQ(ReadBytes(output), "read-only");
}
} // namespace

// quillory-cli with outputs that must not be lost or misplaced: names
// shared by two inputs, an output that is an input, names taken by what is
// not a file, names taken literally, and a run that runs out of memory or
// cannot write its report.

#include "CliRun.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace
{
const std::string kNotAFile = "Error - This is not a file (it is a folder, pipe, socket or device):\n";
const std::string kIsAnInput = "Error - The output file would replace an input file, left unchanged:\n";

// Two inputs of one name from two folders: the one first in name order gets
// the plain name, whatever the order on the command line, and the other a
// numbered one. An output of the run is never replaced by a later input,
// whatever the options say.
TEST(CliSafety, NeverReplacesAnOutputOfTheSameRun)
{
    for (const char* option : {"--overwrite", "--rename", "--keep-time"})
    {
        ScratchFolder scratch;
        const wxString out = scratch.MakeFolder("out");
        scratch.MakeFolder("a");
        scratch.MakeFolder("z");
        WriteBytes(scratch / "a/weight.json", DataBytes("fitbit-export/weight-2023-01-01.json"));
        WriteBytes(scratch / "z/weight.json", DataBytes("fitbit-export/weight-2023-01-31.json"));

        const ProgramRun run =
            RunCli({option, "-o", Utf8(out), Utf8(scratch / "z/weight.json"), Utf8(scratch / "a/weight.json")});
        EXPECT_EQ(run.exitCode, 0) << option;
        EXPECT_EQ(run.out, Text("Converted 2 out of 2 files.\n" + WrittenNote(2, out))) << option;
        EXPECT_EQ(run.err, Text(kPoundsFromBmi + "Not replacing a file this run has just written:\n" + Utf8(scratch / "out/weight.csv") +
                                "\nSaved instead as:\n" + Utf8(scratch / "out/weight(1).csv") + "\n"))
            << option;
        EXPECT_EQ(ReadBytes(scratch / "out/weight.csv"), DataBytes(kFirstExpected)) << option;
        EXPECT_EQ(ReadBytes(scratch / "out/weight(1).csv"), DataBytes(kSecondExpected)) << option;
    }
}

// Windows names files without regard to letter case, and may give back a
// name in the case it has on the disk.
std::string SameCase(std::string text)
{
#ifdef _WIN32
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
#endif
    return text;
}

// Whatever the options, the run never writes over one of its inputs; the
// comparison is the system's (the same file), not the text of the names.
TEST(CliSafety, RefusesAnOutputThatIsOneOfItsInputs)
{
    struct Case
    {
        const char* name;
        const char* input;  // holds an export
        const char* output; // the output name that input gets
        const char* option;
    };
    const Case cases[] = {
    // An output never has its input's own name (a ".csv" input is a Google
    // Health file, whose output ends "-garmin.csv"), but may be the input
    // under another name.
        {"a second hard link", "in/h.json", "in/h.csv", "--overwrite"},
        {"a second hard link, renaming", "in/h.json", "in/h.csv", "--rename"},
        {"a second hard link, no option", "in/h.json", "in/h.csv", "--keep-time"},
#ifdef _WIN32
        {"in other letter case", "in/H.JSON", "in/H.csv", "--overwrite"},
#else
        {"through a linked folder", "lnk/h.json", "in/h.csv", "--overwrite"},
#endif
    };
    for (const Case& c : cases)
    {
        ScratchFolder scratch;
        scratch.MakeFolder("in");
        const std::string exportBytes = DataBytes("fitbit-export/weight-2023-01-01.json");
        WriteBytes(scratch / "in/h.json", exportBytes);
#ifdef _WIN32
        ASSERT_TRUE(CreateHardLinkW((scratch / "in/h.csv").wc_str(), (scratch / "in/h.json").wc_str(), nullptr));
#else
        ASSERT_EQ(symlink("in", (scratch / "lnk").fn_str()), 0);
        ASSERT_EQ(link((scratch / "in/h.json").fn_str(), (scratch / "in/h.csv").fn_str()), 0);
#endif
        const std::string before = ListFolder(scratch / "in");

        const ProgramRun run = RunCli({c.option, "-o", Utf8(scratch / "in"), Utf8(scratch / c.input)});
        EXPECT_EQ(run.exitCode, 1) << c.name;
        EXPECT_EQ(SameCase(run.err), SameCase(Text(kPoundsFromBmi + kIsAnInput + Utf8(scratch / c.output) + "\n")))
            << c.name;
        EXPECT_EQ(ReadBytes(scratch / c.input), exportBytes) << c.name;
        EXPECT_EQ(ListFolder(scratch / "in"), before) << c.name;
    }

    // Nor is it an input of another kind: a body-fat file the run reads.
    ScratchFolder scratch;
    const std::string bodyFat = "timestamp,body fat percentage,data source\n2026-05-27T05:33:27Z,21.5,Fitbit\n";
    WriteBytes(scratch / "body_fat_2026-05-27.json", DataBytes("fitbit-export/weight-2023-01-01.json"));
    WriteBytes(scratch / "weight_2026-05-27.csv", "timestamp,weight grams,data source\n2026-05-27T05:33:27Z,81000,Fitbit\n");
    WriteBytes(scratch / "body_fat_2026-05-27.csv", bodyFat);
    const ProgramRun run = RunCli({"--overwrite", Utf8(scratch / "body_fat_2026-05-27.json"),
                                   Utf8(scratch / "weight_2026-05-27.csv"), Utf8(scratch / "body_fat_2026-05-27.csv")},
                                  {"TZ=UTC"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, Text(kPoundsFromBmi + kIsAnInput + Utf8(scratch / "body_fat_2026-05-27.csv") + "\n"));
    EXPECT_EQ(ReadBytes(scratch / "body_fat_2026-05-27.csv"), bodyFat);
    EXPECT_EQ(ReadBytes(scratch / "weight_2026-05-27-garmin.csv"), CsvBytes({"2026-05-27,178.57,0.00,21.50"}));
}

// "~" is a name like any other, in the output folder and the input files;
// the run happens in the scratch folder, with the home folder elsewhere.
TEST(CliSafety, TakesNamesLiterally)
{
    struct Case
    {
        std::vector<std::string> arguments;
        const char* output;
    };
    const Case cases[] = {
        {{"-o", "~outx", Native("~tmpx/w.json")}, "~outx/w.csv"},
        {{Native("~tmpx/w.json")}, "~tmpx/w.csv"},
        {{"-o", "~", Native("~tmpx/w.json")}, "~/w.csv"},
    };
    for (const Case& c : cases)
    {
        ScratchFolder scratch;
        for (const char* folder : {"~outx", "~tmpx", "~", "home"})
            scratch.MakeFolder(folder);
        WriteBytes(scratch / "~tmpx/w.json", DataBytes("fitbit-export/weight-2023-01-01.json"));
        ProgramOptions options;
        options.workingFolder = Utf8(scratch.Path());
        options.environment = {"HOME=" + Utf8(scratch / "home")};

        const ProgramRun run = RunCliWith(c.arguments, options);
        EXPECT_EQ(run.exitCode, 0) << c.output << "\n" << run.err;
        EXPECT_EQ(ReadBytes(scratch / c.output), DataBytes(kFirstExpected)) << c.output;
        EXPECT_EQ(ListFolder(scratch / "home"), "") << c.output;
    }
}

// Something at the output name that is not a file (a folder; elsewhere also
// a pipe, which would hang a run that opened it, a socket and a device) is
// never opened nor replaced, whatever the options say. A run that hangs is
// stopped after a while, so that the test fails instead.
TEST(CliSafety, RefusesAnOutputNameTakenByWhatIsNotAFile)
{
    struct Kind
    {
        const char* name;
        std::function<bool(const wxString&)> make;
        int existsAs;
    };
    std::vector<Kind> kinds = {{"folder", [](const wxString& path) { return wxFileName::Mkdir(path); }, wxFILE_EXISTS_DIR}};
#ifndef _WIN32
    kinds.push_back({"pipe", [](const wxString& path) { return MakeSpecialFile(path, 'p'); }, wxFILE_EXISTS_FIFO});
    kinds.push_back({"socket", [](const wxString& path) { return MakeSpecialFile(path, 's'); }, wxFILE_EXISTS_SOCKET});
    // Only root may make a device.
    if (geteuid() == 0)
        kinds.push_back({"device", [](const wxString& path) { return MakeSpecialFile(path, 'c'); }, wxFILE_EXISTS_DEVICE});
#endif
    for (const Kind& kind : kinds)
    {
        for (const char* option : {"--overwrite", "--rename", "--keep-time"})
        {
            Inputs in;
            const wxString output = in.folder / "weight-2023-01-01.csv";
            ASSERT_TRUE(kind.make(output)) << kind.name;
#ifdef _WIN32
            const ProgramRun run = RunCli({option, Utf8(in.first)});
#else
            ChildLimits limits;
            limits.timeLimitSeconds = 20;
            const ProgramRun run = RunCli({option, Utf8(in.first)}, {}, limits);
#endif
            EXPECT_EQ(run.exitCode, 1) << kind.name << " " << option;
            EXPECT_EQ(run.err, Text(kPoundsFromBmi + kNotAFile + Utf8(output) + "\n")) << kind.name << " " << option;
            EXPECT_TRUE(wxFileName::Exists(output, kind.existsAs | wxFILE_EXISTS_NO_FOLLOW)) << kind.name << " " << option;
            EXPECT_EQ(ListFolder(in.folder.Path()),
                      "weight-2023-01-01.csv\nweight-2023-01-01.json\nweight-2023-01-31.json\n")
                << kind.name << " " << option;
        }
    }
}

// --rename takes the first number that nothing has: not a folder's, nor
// (elsewhere than Windows) a link's or a pipe's.
TEST(CliSafety, RenameMovesPastEveryTakenNumberedName)
{
    Inputs in;
    WriteBytes(in.folder / "weight-2023-01-01.csv", "old");
    in.folder.MakeFolder("weight-2023-01-01(1).csv");
#ifdef _WIN32
    const char* next = "weight-2023-01-01(2).csv";
#else
    ASSERT_EQ(symlink("nowhere", (in.folder / "weight-2023-01-01(2).csv").fn_str()), 0);
    ASSERT_TRUE(MakeSpecialFile(in.folder / "weight-2023-01-01(3).csv", 'p'));
    const char* next = "weight-2023-01-01(4).csv";
#endif
    const ProgramRun run = RunCli({"--rename", Utf8(in.first)});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadBytes(in.folder / next), DataBytes(kFirstExpected));
    EXPECT_EQ(ReadBytes(in.folder / "weight-2023-01-01.csv"), "old");
}

#ifndef _WIN32
// A link at the output name is an existing output, also one that leads
// nowhere: nothing is created where it points.
TEST(CliSafety, ALinkThatLeadsNowhereIsAnExistingOutput)
{
    Inputs in;
    const wxString output = in.folder / "weight-2023-01-01.csv";
    ASSERT_EQ(symlink("target.csv", output.fn_str()), 0);

    const ProgramRun kept = RunCli({Utf8(in.first)});
    EXPECT_EQ(kept.exitCode, 1);
    EXPECT_EQ(kept.err,
              kPoundsFromBmi + "File already exists, left unchanged (use --overwrite or --rename):\n" + Utf8(output) + "\n");

    const ProgramRun renamed = RunCli({"--rename", Utf8(in.first)});
    EXPECT_EQ(renamed.exitCode, 0) << renamed.err;
    EXPECT_EQ(ReadBytes(in.folder / "weight-2023-01-01(1).csv"), DataBytes(kFirstExpected));

    EXPECT_TRUE(wxFileName::Exists(output, wxFILE_EXISTS_SYMLINK)) << "the link stays";
    EXPECT_FALSE(FileExists(in.folder / "target.csv")) << "nothing is created where it points";
}

// "lnk/.." is the folder above the link's target, as the system opens it,
// not the folder that holds the link.
TEST(CliSafety, LeavesDotDotToTheSystem)
{
    ScratchFolder scratch;
    scratch.MakeFolder("real/sub");
    scratch.MakeFolder("out");
    ASSERT_EQ(symlink("real/sub", (scratch / "lnk").fn_str()), 0);
    WriteBytes(scratch / "real/w.json", DataBytes("fitbit-export/weight-2023-01-01.json"));
    WriteBytes(scratch / "w.json", DataBytes("fitbit-export/weight-2023-01-31.json"));
    ProgramOptions options;
    options.workingFolder = Utf8(scratch.Path());

    const ProgramRun run = RunCliWith({"-o", "out", "lnk/../w.json"}, options);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadBytes(scratch / "out/w.csv"), DataBytes(kFirstExpected));
}

// An export too large for the memory the run may use is an error of that
// file; the run goes on with the next one and gives its summary.
TEST(CliSafety, RunningOutOfMemoryIsAnErrorOfThatFileOnly)
{
    ScratchFolder scratch;
    const wxString out = scratch.MakeFolder("out");
    // 600,000 weigh-ins a second apart: too large a file to hold, read as
    // it streams in, but the times already written take 24 MB at most.
    std::string big = "[";
    char record[80];
    for (int second = 0; second < 600000; ++second)
    {
        std::snprintf(record, sizeof record, R"(%s{"date":"01/%02d/23","time":"%02d:%02d:%02d","weight":80.5})",
                      second ? "," : "", 1 + second / 86400, second / 3600 % 24, second / 60 % 60, second % 60);
        big += record;
    }
    WriteBytes(scratch / "big.json", big + "]");
    WriteBytes(scratch / "small.json", DataBytes("fitbit-export/weight-2023-01-01.json"));
    ChildLimits limits;
    limits.memoryLimit = 32 << 20; // the program itself needs less than half of it

    const ProgramRun run =
        RunCli({"--include-time", "-o", Utf8(out), Utf8(scratch / "big.json"), Utf8(scratch / "small.json")}, {}, limits);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "Converted 1 out of 2 files.\nNot converted:\n" + Utf8(scratch / "big.json") +
                           ": Not enough memory to convert this file\n" + WrittenNote(1, out));
    EXPECT_EQ(run.err, kPoundsFromBmi + "Error - Not enough memory to convert this file:\n" + Utf8(scratch / "big.json") + "\n");
    EXPECT_EQ(ListFolder(out), "small.csv\n");
    EXPECT_EQ(ReadBytes(scratch / "out/small.csv"), DataBytes("expected/with-time/weight-2023-01-01.csv"));
}

// A report that does not reach standard output (a full disk) is a failure,
// for a conversion as for --help and --version.
TEST(CliSafety, FailsWhenItsReportCannotBeWritten)
{
    Inputs in;
    for (const std::string& argument : {Utf8(in.first), std::string("--help"), std::string("--version")})
    {
        ProgramOptions options;
        options.environment = {"PATH=/usr/bin:/bin"};
        const ProgramRun run =
            RunProgram({"/bin/sh", "-c", "exec \"$0\" \"$1\" >/dev/full", CliPath(), argument}, options);
        EXPECT_EQ(run.exitCode, 1) << argument;
        const std::string unit = argument == Utf8(in.first) ? kPoundsFromBmi : "";
        EXPECT_EQ(run.err, unit + "Could not write to standard output (error 28: No space left on device)\n") << argument;
    }
}
#endif
} // namespace

// quillory-cli given what people download: folders, zip archives and
// Google Health weight files, in any mix, listed with --list or converted.

#include "CliRun.h"
#include "TestFiles.h"
#include "ZipTestFiles.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#ifdef _WIN32
#include <wx/msw/wrapwin.h>
#endif

namespace
{
const char kWeightHeader[] = "timestamp,weight grams,data source\n";

// An account archive and a Takeout archive side by side, each holding a
// weight file of the same name, and a Google Health file in the Takeout.
struct Downloads
{
    ScratchFolder folder;
    wxString account = folder / "account.zip";
    wxString takeout = folder / "takeout-001.zip";

    Downloads()
    {
        const std::string json = DataBytes("fitbit-export/weight-2023-01-01.json");
        WriteBytes(account, ZipBytes({{"Me/user-site-export/weight-2023-01-01.json", json},
                                      {"Me/user-site-export/sleep-2023-01-01.json", "[]"}}));
        WriteBytes(takeout,
                   ZipBytes({{"Takeout/Fitbit/Global Export Data/weight-2023-01-01.json", json},
                             {"Takeout/Google Health/Physical Activity_GoogleData/weight_2026-05-27.csv",
                              std::string(kWeightHeader) + "2026-05-27T05:33:27Z,81646.6266,Fitbit\n"}},
                            true));
    }
};

TEST(CliExport, ListsTheWeightFilesFoundAndConvertsNothing)
{
    Downloads in;
    in.folder.MakeFolder("loose/deep");
    const wxString deep = in.folder / "loose/deep/weight-2024-02-02.json";
    WriteBytes(deep, "[]");
    WriteBytes(in.folder / "loose/notes.txt", "not a weight file");
    const wxString loose = in.folder / "loose";
    const wxString empty = in.folder.MakeFolder("empty");

    const ProgramRun run = RunCli({"--list", Utf8(in.takeout), Utf8(loose), Utf8(in.account), Utf8(empty)});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, Text("takeout-001.zip: Takeout/Fitbit/Global Export Data/weight-2023-01-01.json\n"
                            "takeout-001.zip: Takeout/Google Health/Physical Activity_GoogleData/weight_2026-05-27.csv\n" +
                            Utf8(deep) +
                            "\naccount.zip: Me/user-site-export/weight-2023-01-01.json\n"));
    EXPECT_EQ(run.err, Text("Found 1 Fitbit weight file (JSON) and 1 Google Health weight file (CSV) in the zip "
                            "archive:\n" + Utf8(in.takeout) +
                            "\nFound 1 Fitbit weight file (JSON) in the folder:\n" + Utf8(loose) +
                            "\nFound 1 Fitbit weight file (JSON) in the zip archive:\n" + Utf8(in.account) +
                            "\nNo weight files found in the folder:\n" + Utf8(empty) + "\n"));
    EXPECT_EQ(ListFolder(in.folder.Path()), "account.zip\nempty\nloose\ntakeout-001.zip\n");

    const ProgramRun none = RunCli({"--list", Utf8(empty)});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.out, "");
}

// Two weight files of one name from two archives: the second is written
// beside the first, never over it, and the outputs go to the folder that
// holds the first archive.
TEST(CliExport, ConvertsFromArchivesIntoTheFolderThatHoldsThem)
{
    Downloads in;
    const ProgramRun run = RunCli({Utf8(in.takeout), Utf8(in.account)}, {"TZ=UTC"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, Text("Converted 3 out of 3 files.\n" + kPoundsNote));
    EXPECT_EQ(ListFolder(in.folder.Path()),
              "account.zip\ntakeout-001.zip\nweight-2023-01-01(1).csv\nweight-2023-01-01.csv\n"
              "weight_2026-05-27-garmin.csv\n");
    const std::string expected = DataBytes("expected/date-only/weight-2023-01-01.csv");
    EXPECT_EQ(ReadBytes(in.folder / "weight-2023-01-01.csv"), expected);
    EXPECT_EQ(ReadBytes(in.folder / "weight-2023-01-01(1).csv"), expected);
    EXPECT_EQ(ReadBytes(in.folder / "weight_2026-05-27-garmin.csv"), CsvBytes({"2026-05-27,180.00,0.00,0.00"}));
    EXPECT_NE(run.err.find("Not replacing a file this run has just written"), std::string::npos) << run.err;
}

// A damaged archive is named and the run goes on with the other inputs;
// a folder without weight files is said to hold none.
TEST(CliExport, ADamagedArchiveIsReportedAndTheRestConverted)
{
    Inputs in;
    const wxString damaged = in.folder / "damaged.zip";
    WriteBytes(damaged, "PK\x03\x04 this is no archive");
    ScratchFolder out;
    const ProgramRun run = RunCli({"-o", Utf8(out.Path()), Utf8(damaged), Utf8(in.first)});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, Text("Converted 1 out of 1 files.\n" + kPoundsNote));
    EXPECT_NE(run.err.find(Utf8(damaged)), std::string::npos) << run.err;
    EXPECT_EQ(ListFolder(out.Path()), "weight-2023-01-01.csv\n");

    ScratchFolder nothing;
    const ProgramRun none = RunCli({Utf8(nothing.Path())});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.out, Text("Converted 0 out of 0 files.\n"));
    EXPECT_EQ(none.err, Text("No weight files found in the folder:\n" + Utf8(nothing.Path()) + "\n"));
}

#ifdef _WIN32
// The system time zone's standard offset, in minutes west of UTC (300 in
// New York). Zones are told apart by it: Windows has several names for
// one zone (Berlin's may be "W. Europe" or "Central Europe").
long SystemZoneMinutesWest()
{
    DYNAMIC_TIME_ZONE_INFORMATION zone;
    return ::GetDynamicTimeZoneInformation(&zone) == TIME_ZONE_ID_INVALID ? 0 : zone.Bias;
}
#endif
} // namespace

// A Google Health reading takes the wall-clock time of the computer's time
// zone at its moment, across both changes of the clocks and with the rules
// of past years (New York kept standard time until April in 2006).
//
// On Linux each case gives the converter its zone through TZ. A Windows
// program takes the zone of the system's settings, which a test cannot
// change; Wine takes it from TZ when it starts. So on Windows the cases of
// the zone this test was started in are run, and the build runs this test
// once more in each zone of the table (tests/cli/CMakeLists.txt).
TEST(CliExport, GoogleHealthTimesAreTheComputersWallClock)
{
    const struct
    {
        const char* zone;
        long minutesWest; // the zone's standard offset, as Windows gives it
        const char* utc;
        const char* local;
    } cases[] = {
        {"America/New_York", 300, "2026-03-08T06:59:59Z", "2026-03-08 01:59:59"},
        {"America/New_York", 300, "2026-03-08T07:00:00Z", "2026-03-08 03:00:00"},
        {"America/New_York", 300, "2026-11-01T05:30:00Z", "2026-11-01 01:30:00"},
        {"America/New_York", 300, "2026-11-01T06:30:00Z", "2026-11-01 01:30:00"},
        {"America/New_York", 300, "2006-03-20T12:00:00Z", "2006-03-20 07:00:00"},
        {"Europe/Berlin", -60, "2026-05-27T23:30:00Z", "2026-05-28 01:30:00"},
        {"Asia/Kolkata", -330, "2026-05-27T05:33:27Z", "2026-05-27 11:03:27"},
    };
    int tried = 0;
    for (const auto& test : cases)
    {
#ifdef _WIN32
        if (SystemZoneMinutesWest() != test.minutesWest)
            continue;
#endif
        ++tried;
        ScratchFolder folder;
        const wxString input = folder / "weight_2026-05-27.csv";
        WriteBytes(input, std::string(kWeightHeader) + test.utc + ",80000.5,Google Fit\n");
        const ProgramRun run = RunCli({"--include-time", Utf8(input)}, {std::string("TZ=") + test.zone});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(ReadBytes(folder / "weight_2026-05-27-garmin.csv"),
                  CsvBytes({(std::string(test.local) + ",176.37,0.00,0.00").c_str()}))
            << test.zone << " " << test.utc;
    }
    if (tried == 0)
        GTEST_SKIP() << "no case for this system's time zone";
}

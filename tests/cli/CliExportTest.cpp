// quillory-cli given what people download: folders, zip archives and
// Google Health weight files, in any mix, listed with --list or converted.

#include "AppleHealthTestFiles.h"
#include "CliRun.h"
#include "TestFiles.h"
#include "ZipTestFiles.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#ifdef _WIN32
#include <wx/msw/wrapwin.h>
#else
#include <unistd.h>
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
    const wxString damaged = in.folder / "loose/weight-2024-03-01.json";
    WriteBytes(damaged, "{\"weight\": 80}");
    WriteBytes(in.folder / "loose/notes.txt", "not a weight file");
    const wxString loose = in.folder / "loose";
    const wxString empty = in.folder.MakeFolder("empty");

    // In the order of the conversion, each with the weigh-ins it gives and
    // its first and last date; a file that fails says so on standard error,
    // and the list fails as the run would.
    const ProgramRun run = RunCli({"--list", Utf8(in.takeout), Utf8(loose), Utf8(in.account), Utf8(empty)}, {"TZ=UTC"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, Text("account.zip: Me/user-site-export/weight-2023-01-01.json\t22\t2023-01-01\t2023-01-29\n" +
                            Utf8(deep) + "\t0\t-\t-\n" + Utf8(damaged) +
                            "\t-\t-\t-\tThe file holds an object, not a list of weigh-in records\n"
                            "takeout-001.zip: Takeout/Fitbit/Global Export Data/weight-2023-01-01.json"
                            "\t22\t2023-01-01\t2023-01-29\n"
                            "takeout-001.zip: Takeout/Google Health/Physical Activity_GoogleData/weight_2026-05-27.csv"
                            "\t1\t2026-05-27\t2026-05-27\n"));
    EXPECT_EQ(run.err, Text("Found 1 Fitbit weight file (JSON) and 1 Google Health weight file (CSV) in the zip "
                            "archive:\n" + Utf8(in.takeout) +
                            "\nFound 2 Fitbit weight files (JSON) in the folder:\n" + Utf8(loose) +
                            "\nFound 1 Fitbit weight file (JSON) in the zip archive:\n" + Utf8(in.account) +
                            "\nNo weight files found in the folder:\n" + Utf8(empty) +
                            "\nError - The file holds an object, not a list of weigh-in records:\n" + Utf8(damaged) +
                            "\n"));
    EXPECT_EQ(ListFolder(in.folder.Path()), "account.zip\nempty\nloose\ntakeout-001.zip\n");

    const ProgramRun none = RunCli({"--list", Utf8(empty)});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.out, "");
}

// The list's exit status is the run's: 1 when a file listed will not
// convert, however it fails.
TEST(CliExport, TheListFailsWhenTheRunWould)
{
    struct Case
    {
        const char* name;
        const char* content; // of weight-2023-01-31.json, beside a good file
        int exitCode;
    };
    const Case cases[] = {{"good", "[]", 0},
                          {"cut short", "[{\"date\": ", 1},
                          {"an object", "{\"weight\": 80}", 1},
                          {"not JSON", "weight", 1}};
    for (const Case& c : cases)
    {
        ScratchFolder scratch;
        const wxString in = scratch.MakeFolder("in");
        WriteBytes(in + wxFILE_SEP_PATH + "weight-2023-01-01.json", DataBytes("fitbit-export/weight-2023-01-01.json"));
        WriteBytes(in + wxFILE_SEP_PATH + "weight-2023-01-31.json", c.content);
        const ProgramRun list = RunCli({"--list", Utf8(in)});
        EXPECT_EQ(list.exitCode, c.exitCode) << c.name << "\n" << list.err;
        EXPECT_EQ(ListFolder(scratch.Path()), "in\n") << c.name;
        const ProgramRun run = RunCli({Utf8(in)});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name << "\n" << run.err;
    }
}

// A folder is one folder however it is written: the outputs go to the
// folder that holds it, and messages name it without a trailing "." or
// separator. ".." is left to the system: the folder holding "in/sub/.." is
// the one above "in", whatever "sub" links to.
TEST(CliExport, AFolderWrittenAnyWayIsOneFolder)
{
    struct Case
    {
        const char* input;
        const char* workingFolder; // within the scratch folder
        const char* shown;         // the folder's name in messages, within the scratch folder
    };
    const Case cases[] = {{".", "in", "in"},     {"in/.", "", "in"},  {"in/", "", "in"},
                          {"in", "", "in"},      {"in/./", "", "in"}, {"..", "in/sub", "in/sub/.."}};
    for (const Case& c : cases)
    {
        ScratchFolder scratch;
        const wxString in = scratch.MakeFolder("in");
        scratch.MakeFolder(Native("in/sub"));
        WriteBytes(in + wxFILE_SEP_PATH + "weight-2023-01-01.json", DataBytes("fitbit-export/weight-2023-01-01.json"));
        ProgramOptions options;
        options.workingFolder = Utf8(scratch / Native(c.workingFolder));

        const ProgramRun run = RunCliWith({Native(c.input)}, options);
        EXPECT_EQ(run.exitCode, 0) << c.input << "\n" << run.err;
        EXPECT_EQ(run.err, Text("Found 1 Fitbit weight file (JSON) in the folder:\n" + Utf8(scratch / Native(c.shown)) +
                                "\n" + kPoundsFromBmi))
            << c.input;
        EXPECT_EQ(ListFolder(scratch.Path()), "in\nweight-2023-01-01.csv\n") << c.input;
        EXPECT_EQ(ReadBytes(scratch / "weight-2023-01-01.csv"), DataBytes(kFirstExpected)) << c.input;
    }
}

// Names are shown as they are, one a line: a backslash stays one, and
// control characters are escaped. A file reached through links is listed
// and counted once.
TEST(CliExport, ListsEachFileOnceOnItsOwnLine)
{
    ScratchFolder in;
    const wxString zip = in / "export.zip";
    WriteBytes(zip, ZipBytes({{"a\\b/weight-2023-01-01.json", "[]"},
                              {"line\nend/weight-2023-01-02.json", "[]"},
                              {"\x1B[31mred/weight-2023-01-03.json", "[]"}}));
    const ProgramRun list = RunCli({"--list", Utf8(zip)});
    EXPECT_EQ(list.exitCode, 0) << list.err;
    EXPECT_EQ(list.out, Text("export.zip: \\x1B[31mred/weight-2023-01-03.json\t0\t-\t-\n"
                             "export.zip: a\\b/weight-2023-01-01.json\t0\t-\t-\n"
                             "export.zip: line\\x0Aend/weight-2023-01-02.json\t0\t-\t-\n"));
#ifndef _WIN32
    const wxString folder = in.MakeFolder("export");
    WriteBytes(folder + "/weight-2023-01-01.json", "[]");
    ASSERT_EQ(symlink("weight-2023-01-01.json", (folder + "/weight-2023-02-01.json").fn_str()), 0);
    ASSERT_EQ(symlink(".", (folder + "/again").fn_str()), 0);
    const ProgramRun links = RunCli({"--list", Utf8(folder)});
    EXPECT_EQ(links.out, Text(Utf8(folder) + "/weight-2023-01-01.json\t0\t-\t-\n"));
    EXPECT_EQ(links.err, Text("Found 1 Fitbit weight file (JSON) in the folder:\n" + Utf8(folder) + "\n"));
#endif
}

// Two weight files of one name from two archives: the second is written
// beside the first, never over it, and the outputs go to the folder that
// holds the first archive.
TEST(CliExport, ConvertsFromArchivesIntoTheFolderThatHoldsThem)
{
    Downloads in;
    const ProgramRun run = RunCli({Utf8(in.takeout), Utf8(in.account)}, {"TZ=UTC"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, Text("Converted 3 out of 3 files.\n" + WrittenNote(3, in.folder.Path())));
    EXPECT_EQ(ListFolder(in.folder.Path()),
              "account.zip\ntakeout-001.zip\nweight-2023-01-01(1).csv\nweight-2023-01-01.csv\n"
              "weight_2026-05-27-garmin.csv\n");
    const std::string expected = DataBytes("expected/date-only/weight-2023-01-01.csv");
    EXPECT_EQ(ReadBytes(in.folder / "weight-2023-01-01.csv"), expected);
    EXPECT_EQ(ReadBytes(in.folder / "weight-2023-01-01(1).csv"), expected);
    EXPECT_EQ(ReadBytes(in.folder / "weight_2026-05-27-garmin.csv"), CsvBytes({"2026-05-27,180.00,0.00,0.00"}));
    EXPECT_NE(run.err.find("Not replacing a file this run has just written"), std::string::npos) << run.err;
}

std::size_t Occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Whatever cannot be read (an entry that fails its check, is protected by
// a password, packed in a way that cannot be unpacked or too large, an
// archive that is none, a named file that is not there) gives no output,
// counts as a file not converted, makes the exit status 1, and is reported
// once, naming the entry and the reason. The rest is still converted.
TEST(CliExport, WhatCannotBeReadIsReportedOnceCountedAndNeverConverted)
{
    const std::string entry = "Takeout/Fitbit/Global Export Data/weight-2023-01-01.json";
    const std::string good = "Takeout/Fitbit/Global Export Data/weight-2023-01-31.json";
    const std::string json = R"([{"date":"01/15/23","weight":180.4}])";
    const std::string twoEntries = ZipBytes({{entry, json, true}, {good, json, true}});
    std::string badCrc = twoEntries;
    badCrc[badCrc.find("180.4")] = '9';
    std::string encrypted = twoEntries;
    Put16(encrypted, LocalHeaderOf(twoEntries, entry) + kLocalFlags, 1);
    Put16(encrypted, CentralRecordOf(twoEntries, entry) + kCentralFlags, 1);
    std::string bzip2 = twoEntries;
    Put16(bzip2, CentralRecordOf(twoEntries, entry) + 10, 12);
    std::string tooLarge = twoEntries;
    Put32(tooLarge, CentralRecordOf(twoEntries, entry) + kCentralSize, 2u << 20);

    struct Case
    {
        std::string zip;    // takeout.zip
        const char* reason; // in the one message naming the entry
        // An entry read and found damaged is a file not converted; one
        // that cannot be read at all is said as the archive is searched.
        bool notConverted;
    };
    const Case cases[] = {
        {badCrc, "The zip archive is damaged: this file in it cannot be read:\n", true},
        {encrypted, "This file in the zip archive is protected by a password and cannot be read:\n", false},
        {bzip2, "This file in the zip archive is packed in a way that cannot be unpacked here:\n", false},
        {tooLarge, "A file in the zip archive unpacks to more than any export holds; it is not read:\n", false},
    };
    for (const Case& test : cases)
    {
        ScratchFolder in;
        const wxString zip = in / "takeout.zip";
        WriteBytes(zip, test.zip);
        const ProgramRun run = RunCli({Utf8(zip)});
        EXPECT_EQ(run.exitCode, 1) << test.reason;
        const std::string notConverted =
            test.notConverted ? "Not converted:\n" + Utf8(zip) + ": " + entry + ": Failed to load JSON file\n" : "";
        EXPECT_EQ(run.out, Text("Converted 1 out of 2 files.\n" + notConverted + WrittenNote(1, in.Path())))
            << test.reason;
        EXPECT_EQ(Occurrences(run.err, Text(test.reason + Utf8(zip) + ": " + entry + "\n")), 1u) << run.err;
        EXPECT_EQ(ListFolder(in.Path()), "takeout.zip\nweight-2023-01-31.csv\n") << test.reason;
    }

    // An archive that is none beside a good one, and a named file that is
    // not there: each is said once.
    Inputs in;
    const wxString damaged = in.folder / "damaged.zip";
    const wxString missing = in.folder / "weight_2026-01-01.csv";
    WriteBytes(damaged, "PK\x03\x04 this is no archive");
    ScratchFolder out;
    const ProgramRun run = RunCli({"-o", Utf8(out.Path()), Utf8(damaged), Utf8(in.first), Utf8(missing)});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, Text("Converted 1 out of 3 files.\n" + WrittenNote(1, out.Path())));
    EXPECT_EQ(Occurrences(run.err, Utf8(damaged)), 1u) << run.err;
    EXPECT_EQ(Occurrences(run.err, Utf8(missing)), 1u) << run.err;
    EXPECT_EQ(ListFolder(out.Path()), "weight-2023-01-01.csv\n");

    ScratchFolder nothing;
    const ProgramRun none = RunCli({Utf8(nothing.Path())});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.out, Text("Converted 0 out of 0 files.\n"));
    EXPECT_EQ(none.err, Text("No weight files found in the folder:\n" + Utf8(nothing.Path()) + "\n"));
}

// An export of late 2026: the whole Google Health history in one undated
// weight.csv beside a README, timestamps to the microsecond. It is found
// in an archive and in a folder, and gives one output per local calendar
// month, named after the month; a Fitbit file keeps its one output.
TEST(CliExport, SplitsTheGoogleHealthHistoryIntoMonths)
{
    const std::string folder = "Takeout/Google Health/Physical Activity_GoogleData/Weight/";
    const std::string history = std::string(kWeightHeader) +
                                "2026-03-02T12:25:41.050631Z,84078.1,Google Health App\n"
                                "2026-03-16T12:00:00.000001Z,83817.9,Google Health App\n"
                                "2026-04-09T12:36:37.415949Z,83466.9,Google Health App\n"
                                "2026-04-09T12:36:37.415949Z,83466.9,Fit Health Connect\n"
                                "2026-06-02T12:23:19.260494Z,82261.1,Google Health App\n";
    const std::vector<ZipItem> items = {
        {folder + "Weight README.txt", "Weight\n\nEach row is one weight reading.\n"},
        {folder + "weight.csv", history},
        {"Takeout/Fitbit/Global Export Data/weight-2026-03-01.json",
         R"([{"date": "03/01/26", "weight": 185.2}, {"date": "04/01/26", "weight": 185.1}])"}};
    ScratchFolder in;
    const wxString zip = in / "takeout-20261014T000000Z-001.zip";
    WriteBytes(zip, ZipBytes(items));
    const wxString unpacked = in.MakeFolder("unpacked");
    for (const ZipItem& item : items)
    {
        const wxString path = unpacked + "/" + wxString::FromUTF8(item.name);
        wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        WriteBytes(path, item.bytes);
    }

    const ProgramRun list = RunCli({"--list", Utf8(zip)});
    EXPECT_EQ(list.exitCode, 0) << list.err;
    // The weigh-ins of all its months on the line of the file.
    EXPECT_EQ(list.out, Text("takeout-20261014T000000Z-001.zip: Takeout/Fitbit/Global Export Data/weight-2026-03-01.json"
                             "\t2\t2026-03-01\t2026-04-01\n"
                             "takeout-20261014T000000Z-001.zip: " + folder + "weight.csv\t4\t2026-03-02\t2026-06-02\n"));

    for (const wxString& input : {zip, unpacked})
    {
        ScratchFolder out;
        // Times at noon UTC keep their day in the zone of any Windows test.
        const ProgramRun run = RunCli({"-o", Utf8(out.Path()), Utf8(input)}, {"TZ=America/New_York"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, Text("Converted 2 out of 2 files.\n" + WrittenNote(4, out.Path())));
        EXPECT_EQ(ListFolder(out.Path()), "weight-2026-03-01.csv\nweight-garmin-2026-03.csv\n"
                                          "weight-garmin-2026-04.csv\nweight-garmin-2026-06.csv\n");
        EXPECT_EQ(ReadBytes(out / "weight-garmin-2026-03.csv"),
                  CsvBytes({"2026-03-02,185.36,0.00,0.00", "2026-03-16,184.79,0.00,0.00"}));
        EXPECT_EQ(ReadBytes(out / "weight-garmin-2026-04.csv"), CsvBytes({"2026-04-09,184.01,0.00,0.00"}));
        EXPECT_EQ(ReadBytes(out / "weight-garmin-2026-06.csv"), CsvBytes({"2026-06-02,181.35,0.00,0.00"}));
    }

    // FIT files are split by month alike, each a FIT file of its own.
    ScratchFolder out;
    const ProgramRun fit = RunCli({"--format=fit", "-o", Utf8(out.Path()), Utf8(zip)}, {"TZ=America/New_York"});
    EXPECT_EQ(fit.exitCode, 0) << fit.err;
    EXPECT_EQ(ListFolder(out.Path()), "weight-2026-03-01.fit\nweight-garmin-2026-03.fit\n"
                                      "weight-garmin-2026-04.fit\nweight-garmin-2026-06.fit\n");
    const auto month = [&out](const char* name) { return ReadBytes(out / (wxString("weight-garmin-2026-") + name + ".fit")); };
    for (const std::string& bytes : {month("03"), month("04"), month("06")})
    {
        ASSERT_GT(bytes.size(), 14u);
        EXPECT_EQ(bytes.substr(8, 4), ".FIT");
    }
    // March holds two weigh-ins, the other months one each.
    EXPECT_GT(month("03").size(), month("04").size());
    EXPECT_EQ(month("04").size(), month("06").size());
}

// An old and a new export converted together: a reading both Google Health
// files hold is written once, from the first file of the run, and the
// second says what it left out. So is a day: a later file's other reading
// of a day the first file wrote is left out (with times, only one of the
// same second), as within one file, so that two outputs never give Garmin
// one day twice. The list counts what each would write.
TEST(CliExport, AReadingOrADayInTwoGoogleHealthFilesIsWrittenOnce)
{
    ScratchFolder in;
    in.MakeFolder("A");
    in.MakeFolder("B");
    const std::string shared = "2024-11-03T05:30:00Z,70200,Scale A\n";
    WriteBytes(in / "A/weight.csv", kWeightHeader + shared);
    const wxString later = in / "B/weight_2024-11-01.csv";
    // 15:00 in New York on the day A gives: another weigh-in of that day.
    WriteBytes(later, kWeightHeader + shared + "2024-11-03T20:00:00Z,69900,Scale A\n2024-11-20T12:00:00Z,70100,Scale A\n");

    const struct
    {
        std::vector<std::string> options;
        const char* later; // the list's line of the later file, after its name
    } lists[] = {
        {{"--format=csv"}, "\t1\t2024-11-20\t2024-11-20\n"},
        {{"--format=fit"}, "\t1\t2024-11-20\t2024-11-20\n"},
        {{"--include-time", "--format=csv"}, "\t2\t2024-11-03\t2024-11-20\n"},
        {{"--include-time", "--format=fit"}, "\t2\t2024-11-03\t2024-11-20\n"},
    };
    for (const auto& test : lists)
    {
        std::vector<std::string> arguments = {"--list"};
        arguments.insert(arguments.end(), test.options.begin(), test.options.end());
        arguments.push_back(Utf8(in.Path()));
        const ProgramRun list = RunCli(arguments, {"TZ=America/New_York"});
        EXPECT_EQ(list.out, Text(Utf8(in / "A/weight.csv") + "\t1\t2024-11-03\t2024-11-03\n" + Utf8(later) + test.later))
            << test.options.back() << " " << test.options.size();
    }
    ScratchFolder out;
    const ProgramRun run = RunCli({"-o", Utf8(out.Path()), Utf8(in.Path())}, {"TZ=America/New_York"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadBytes(out / "weight-garmin-2024-11.csv"), CsvBytes({"2024-11-03,154.76,0.00,0.00"}));
    EXPECT_EQ(ReadBytes(out / "weight_2024-11-01-garmin.csv"), CsvBytes({"2024-11-20,154.54,0.00,0.00"}));
    EXPECT_NE(run.err.find(Text("1 reading that an earlier Google Health file of this run holds too was left out of:\n" +
                                Utf8(later) + "\n")),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find(Text("1 reading on a day an earlier Google Health file of this run gives a weigh-in on was "
                                "left out of:\n" +
                                Utf8(later) + "\n")),
              std::string::npos)
        << run.err;
}

// A dated Google Health file whose every reading another file of the run
// gives, a Fitbit file, an earlier Google Health file or an Apple Health
// export ahead of it in the run's order, writes nothing: an output with no
// weigh-in in it is no import for Garmin. It is still converted, as a file
// with nothing in the chosen dates is.
TEST(CliExport, AGoogleHealthFileThatGivesNothingNewWritesNothing)
{
    const std::string reading = "2024-11-03T12:00:00Z,70200,Scale A\n";
    const struct
    {
        const char* source; // the file that gives the reading first
        std::string bytes;
        const char* output;
    } sources[] = {
        {"weight-2024-11-01.json", R"([{"date": "11/03/24", "time": "12:00:00", "weight": 70.2}])",
         "weight-2024-11-01"},
        {"A/weight.csv", kWeightHeader + reading, "weight-garmin-2024-11"},
        {"apple_health_export/export.xml", AppleHealthDocument({AppleHealthMass("70.2", "2024-11-03 12:00:00 +0000")}),
         "apple-health-2024-11"},
    };
    for (const auto& test : sources)
        for (const char* format : {"csv", "fit"})
        {
            ScratchFolder in;
            in.MakeFolder("A");
            in.MakeFolder("B");
            in.MakeFolder("apple_health_export");
            WriteBytes(in / test.source, test.bytes);
            WriteBytes(in / "B/weight_2024-11-01.csv", kWeightHeader + reading);
            ScratchFolder out;
            const ProgramRun run = RunCli({"--weight-unit=kg", std::string("--format=") + format, "-o",
                                           Utf8(out.Path()), Utf8(in.Path())},
                                          {"TZ=UTC"});
            EXPECT_EQ(run.exitCode, 0) << test.source << " " << format << "\n" << run.err;
            EXPECT_EQ(ListFolder(out.Path()), std::string(test.output) + "." + format + "\n")
                << test.source << " " << format;
            EXPECT_EQ(run.out.rfind(Text("Converted 2 out of 2 files.\n1 file written to:\n"), 0), 0u)
                << test.source << " " << format << "\n" << run.out;
        }
}

// export.zip dropped with the folder it was unpacked into: the first in
// the run's order writes the weigh-ins, the second says it left them out
// and writes no numbered copy of them. The list counts what each writes.
TEST(CliExport, AnAppleHealthExportAndItsUnpackedFolderWriteEachWeighInOnce)
{
    const std::string xml = AppleHealthDocument({AppleHealthMass("80.0", "2023-03-02 07:00:00 -0500"),
                                                 AppleHealthMass("79.5", "2023-03-09 07:00:00 -0500")});
    ScratchFolder in;
    in.MakeFolder("apple_health_export");
    const wxString unpacked = in / "apple_health_export/export.xml";
    WriteBytes(unpacked, xml);
    WriteBytes(in / "export.zip", ZipBytes({{"apple_health_export/export.xml", xml}}));

    const ProgramRun list = RunCli({"--list", Utf8(in.Path())});
    EXPECT_EQ(list.exitCode, 0) << list.err;
    EXPECT_EQ(list.out, Text(Utf8(unpacked) + "\t2\t2023-03-02\t2023-03-09\nexport.zip: apple_health_export/export.xml\t0\t-\t-\n"));

    ScratchFolder out;
    const ProgramRun run = RunCli({"-o", Utf8(out.Path()), Utf8(in.Path())});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ListFolder(out.Path()), "apple-health-2023-03.csv\n");
    EXPECT_EQ(ReadBytes(out / "apple-health-2023-03.csv"),
              CsvBytes({"2023-03-02,80.00,0.00,0.00", "2023-03-09,79.50,0.00,0.00"}));
    EXPECT_NE(run.err.find(Text("2 weigh-ins that earlier Apple Health exports of this run hold too were left out "
                                "of:\n" +
                                Utf8(in / "export.zip") + ": apple_health_export/export.xml\n")),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.out.find("Converted 2 out of 2 files."), 0u) << run.out;
}

// The whole history grows with each export: its outputs are named by month
// from the first, so a later run into the same folder finds the months it
// wrote under the same names, keeps them, and writes the new one.
TEST(CliExport, TheWholeHistoryKeepsItsMonthsNamesAsItGrows)
{
    ScratchFolder in;
    ScratchFolder out;
    const std::string november = "2024-11-03T12:00:00Z,70200,Scale A\n";
    const wxString history = in / "weight.csv";
    WriteBytes(history, kWeightHeader + november);
    const ProgramRun first = RunCli({"-o", Utf8(out.Path()), Utf8(history)}, {"TZ=America/New_York"});
    EXPECT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(first.out, Text("Converted 1 out of 1 files.\n" + WrittenNote(1, out.Path())));
    EXPECT_EQ(ListFolder(out.Path()), "weight-garmin-2024-11.csv\n");

    WriteBytes(history, kWeightHeader + november + "2024-12-01T12:00:00Z,70100,Scale A\n");
    const ProgramRun again = RunCli({"-o", Utf8(out.Path()), Utf8(history)}, {"TZ=America/New_York"});
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.out, Text("Converted 1 out of 1 files.\n1 existing output file was kept as it was.\n" +
                              WrittenNote(1, out.Path())));
    EXPECT_EQ(ListFolder(out.Path()), "weight-garmin-2024-11.csv\nweight-garmin-2024-12.csv\n");
    EXPECT_EQ(ReadBytes(out / "weight-garmin-2024-12.csv"), CsvBytes({"2024-12-01,154.54,0.00,0.00"}));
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

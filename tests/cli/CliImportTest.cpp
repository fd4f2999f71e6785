// quillory-cli on the way into Garmin Connect: the unit worked out from
// the weigh-ins' BMI, one file per year of at most 500 weigh-ins, a chosen
// date range, FIT files that are the same bytes on every run, and a BMI
// for Google Health readings from the export's own heights.

#include "CliRun.h"
#include "TestFiles.h"
#include "WeighInTime.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace
{
const char kWeightHeader[] = "timestamp,weight grams,data source\n";

// A Fitbit record of 1.75 m at BMI 24.5 (75 kg, 165.35 lb), on one date.
std::string Record(const char* date, double weight, double bmi, const char* time = "07:00:00")
{
    char text[200];
    std::snprintf(text, sizeof text, "{\"date\": \"%s\", \"time\": \"%s\", \"weight\": %.2f, \"bmi\": %.2f}", date,
                  time, weight, bmi);
    return text;
}

std::string List(std::initializer_list<std::string> records)
{
    std::string list = "[";
    for (const std::string& record : records)
        list += (list.size() > 1 ? ", " : "") + record;
    return list + "]";
}

// Which unit a run decides, and what it says of it first on standard
// error; a CSV file holds the weights as the export gives them, and the
// summary names the unit to choose at the import.
TEST(CliImport, WorksOutTheUnitOnceFromTheWeighInsBmi)
{
    const struct
    {
        const char* what;
        std::string first, second; // the two files of the export
        const char* option;
        const char* firstLine;
        const char* warning; // "": none
        const char* importUnit;
    } cases[] = {
        {"kilograms", List({Record("01/02/23", 75, 24.5)}), List({Record("02/02/23", 75.4, 24.6)}), nullptr,
         "Weights read as kilograms (worked out from their BMI).", "", "kilograms (kg)"},
        {"pounds", List({Record("01/02/23", 165.35, 24.5)}), List({Record("02/02/23", 166, 24.6)}), nullptr,
         "Weights read as pounds (worked out from their BMI).", "", "pounds (lb)"},
        {"no BMI", List({Record("01/02/23", 75, 0)}), List({Record("02/02/23", 75.4, 0)}), "--weight-unit=auto",
         "Weights read as pounds: no weigh-in has a BMI to work their unit out from. If they are in kilograms, "
         "choose kilograms with --weight-unit.",
         "", "pounds (lb)"},
        // Mostly kilograms: the median decides, and the odd file is named
        // in one warning.
        {"mixed", List({Record("01/02/23", 75, 24.5), Record("01/03/23", 75.1, 24.5)}),
         List({Record("02/02/23", 165.35, 24.5)}), nullptr,
         "Weights read as kilograms (worked out from their BMI).",
         "The weights of 1 file look like pounds (in kilograms, weight and BMI give heights no adult has); they "
         "were read as kilograms all the same.\n",
         "kilograms (kg)"},
        // Chosen against the weigh-ins: one warning counting the files.
        {"chosen wrong", List({Record("01/02/23", 75, 24.5)}), List({Record("02/02/23", 75.4, 24.6)}),
         "--weight-unit=lb", "Weights read as pounds (as chosen).",
         "The weights of 2 files look like kilograms (in pounds, weight and BMI give heights no adult has); they "
         "were read as pounds all the same.\n",
         "pounds (lb)"},
    };
    for (const auto& test : cases)
    {
        ScratchFolder in;
        WriteBytes(in / "weight-2023-01-01.json", test.first);
        WriteBytes(in / "weight-2023-02-01.json", test.second);
        std::vector<std::string> arguments = {"-o", Utf8(in.Path()), Utf8(in.Path())};
        if (test.option)
            arguments.insert(arguments.begin(), test.option);
        const ProgramRun run = RunCli(arguments);
        EXPECT_EQ(run.exitCode, 0) << test.what;
        EXPECT_EQ(run.err, Text("Found 2 Fitbit weight files (JSON) in the folder:\n" + Utf8(in.Path()) + "\n" +
                                test.firstLine + "\n" + test.warning))
            << test.what;
        EXPECT_NE(run.out.find(std::string("choose ") + test.importUnit + " as the weight unit"), std::string::npos)
            << test.what << run.out;
    }
}

// Google Health grams follow the unit worked out for the Fitbit files; the
// summary says how many files were written, where, and the import page.
TEST(CliImport, GoogleHealthGramsFollowTheUnitWorkedOut)
{
    ScratchFolder in;
    WriteBytes(in / "weight-2023-01-01.json", List({Record("01/02/23", 75, 24.5)}));
    WriteBytes(in / "weight_2023-03-01.csv", std::string(kWeightHeader) + "2023-03-01T12:00:00Z,80000,Fitbit\n");
    const ProgramRun run = RunCli({"-o", Utf8(in.Path()), Utf8(in.Path())}, {"TZ=UTC"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, Text("Converted 2 out of 2 files.\n2 files written to:\n" + Utf8(in.Path()) +
                            "\nIn Garmin Connect's import dialog, choose kilograms (kg) as the weight unit.\n"
                            "Import them on Garmin Connect's Import Data page:\n"
                            "https://connect.garmin.com/modern/import-data\n"));
    // 80 kg at the height of the Fitbit weigh-in two months before (75 kg
    // at BMI 24.5): BMI 26.13.
    EXPECT_EQ(ReadBytes(in / "weight_2023-03-01-garmin.csv"), CsvBytes({"2023-03-01,80.00,26.13,0.00"}));
}

// A BMI is written for a Google Health reading from the nearest Fitbit
// height within a year; further away, none.
TEST(CliImport, GivesGoogleHealthReadingsTheBmiOfTheNearestHeightWithinAYear)
{
    ScratchFolder in;
    // 1.75 m in 2022, 1.70 m (75 kg at BMI 25.95) in 2024.
    WriteBytes(in / "weight-2022-01-01.json", List({Record("01/10/22", 75, 24.49)}));
    WriteBytes(in / "weight-2024-01-01.json", List({Record("01/10/24", 75, 25.95)}));
    WriteBytes(in / "weight.csv", std::string(kWeightHeader) +
                                      "2022-12-01T12:00:00Z,80000,Fitbit\n"  // 2022 nearer
                                      "2023-11-01T12:00:00Z,80000,Fitbit\n"  // 2024 nearer
                                      "2026-01-01T12:00:00Z,80000,Fitbit\n"); // nothing within a year
    const ProgramRun run = RunCli({"--per=year", "--weight-unit=kg", "-o", Utf8(in.Path()), Utf8(in.Path())}, {"TZ=UTC"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadBytes(in / "weight-2022.csv"), CsvBytes({"2022-01-10,75.00,24.49,0.00", "2022-12-01,80.00,26.12,0.00"}));
    EXPECT_EQ(ReadBytes(in / "weight-2023.csv"), CsvBytes({"2023-11-01,80.00,27.68,0.00"}));
    EXPECT_EQ(ReadBytes(in / "weight-2026.csv"), CsvBytes({"2026-01-01,80.00,0.00,0.00"}));
}

// A weigh-in every day of 2019 from Fitbit, 2020's from Google Health, a
// Google reading on a day Fitbit already has, and one day in 2021: years
// of more than 500 split into parts of whole days.
TEST(CliImport, WritesOneFilePerYearAcrossSourcesInPartsOfAtMost500)
{
    ScratchFolder in;
    std::string fitbit = "[";
    for (std::int64_t day = WeighInTime::DaysFromCivil(2019, 1, 1); day <= WeighInTime::DaysFromCivil(2019, 12, 31); ++day)
    {
        int y = 0, m = 0, d = 0;
        WeighInTime::CivilFromDays(day, y, m, d);
        char date[20];
        std::snprintf(date, sizeof date, "%02d/%02d/%02d", m, d, y % 100);
        // Two weigh-ins a day: with the time option both count, and a
        // day never splits.
        fitbit += (fitbit.size() > 1 ? ", " : "") + Record(date, 165.35, 24.5, "07:00:00") + ", " +
                  Record(date, 166, 24.5, "19:00:00");
    }
    WriteBytes(in / "weight-2019-01-01.json", fitbit + "]");
    WriteBytes(in / "weight-2021-06-01.json", List({Record("06/01/21", 170, 25)}));
    WriteBytes(in / "weight.csv", std::string(kWeightHeader) + "2019-12-31T07:00:00Z,80000,Fitbit\n"
                                                                "2020-02-29T12:00:00Z,80000,Fitbit\n");
    ScratchFolder out;
    const ProgramRun run = RunCli({"--per=year", "--include-time", "--format=fit", "-o", Utf8(out.Path()), Utf8(in.Path())},
                                  {"TZ=UTC"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // 730 weigh-ins of 2019: 500 (250 days), then 230.
    EXPECT_EQ(ListFolder(out.Path()), "weight-2019-1.fit\nweight-2019-2.fit\nweight-2020.fit\nweight-2021.fit\n");
    EXPECT_EQ(ReadBytes(out / "weight-2019-1.fit").size(), 14u + 15 + 8 + 15 + 500 * 9 + 2);
    EXPECT_EQ(ReadBytes(out / "weight-2019-2.fit").size(), 14u + 15 + 8 + 15 + 230 * 9 + 2);
    EXPECT_EQ(run.out, Text("Read 3 out of 3 weight files.\n4 files written to:\n" + Utf8(out.Path()) +
                            "\nImport them on Garmin Connect's Import Data page:\n"
                            "https://connect.garmin.com/modern/import-data\n"));
}

// CSV year files by local date, in time order whatever the files' order,
// and a Google reading on a day a Fitbit file has left out without times.
TEST(CliImport, YearFilesHoldTheDaysInOrder)
{
    ScratchFolder in;
    WriteBytes(in / "weight-2019-02-01.json", List({Record("02/03/19", 165, 24.5), Record("02/01/19", 164, 24.5)}));
    WriteBytes(in / "weight-2019-01-01.json", List({Record("12/31/18", 163, 24.5), Record("01/05/19", 162, 24.5)}));
    WriteBytes(in / "weight.csv", std::string(kWeightHeader) + "2019-02-03T20:00:00Z,80000,Fitbit\n"
                                                                "2019-01-20T20:00:00Z,72574.78,Fitbit\n");
    const ProgramRun run = RunCli({"--per=year", "-o", Utf8(in.Path()), Utf8(in.Path())}, {"TZ=UTC"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadBytes(in / "weight-2018.csv"), CsvBytes({"2018-12-31,163.00,24.50,0.00"}));
    EXPECT_EQ(ReadBytes(in / "weight-2019.csv"),
              CsvBytes({"2019-01-05,162.00,24.50,0.00", "2019-01-20,160.00,23.90,0.00", "2019-02-01,164.00,24.50,0.00",
                        "2019-02-03,165.00,24.50,0.00"}));
}

// Both dates are kept; what lies outside is said once for the run; a
// file with nothing in the range writes nothing and is no failure.
TEST(CliImport, ConvertsOnlyTheChosenDates)
{
    ScratchFolder in;
    WriteBytes(in / "weight-2019-01-01.json",
               List({Record("02/28/19", 165, 24.5), Record("03/01/19", 166, 24.5), Record("12/31/19", 167, 24.5),
                     Record("01/01/20", 168, 24.5)}));
    WriteBytes(in / "weight-2021-01-01.json", List({Record("01/02/21", 170, 24.5)}));
    WriteBytes(in / "weight-2021-01-01.csv", "an older output, left alone");
    const ProgramRun run = RunCli({"--from=2019-03-01", "--to=2019-12-31", "-o", Utf8(in.Path()), Utf8(in.Path())});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadBytes(in / "weight-2019-01-01.csv"),
              CsvBytes({"2019-03-01,166.00,24.50,0.00", "2019-12-31,167.00,24.50,0.00"}));
    EXPECT_EQ(ReadBytes(in / "weight-2021-01-01.csv"), "an older output, left alone");
    EXPECT_EQ(run.out.substr(0, run.out.find("1 file written")),
              Text("Converted 2 out of 2 files.\n3 weigh-ins outside 2019-03-01 to 2019-12-31 left out.\n"));

    const ProgramRun from = RunCli({"--from=2019-12-31", "--overwrite", Utf8(in / "weight-2019-01-01.json")});
    EXPECT_NE(from.out.find("2 weigh-ins before 2019-12-31 left out."), std::string::npos) << from.out;
    const ProgramRun to = RunCli({"--to=2019-02-28", "--overwrite", Utf8(in / "weight-2019-01-01.json")});
    EXPECT_NE(to.out.find("3 weigh-ins after 2019-02-28 left out."), std::string::npos) << to.out;
    EXPECT_EQ(ReadBytes(in / "weight-2019-01-01.csv"), CsvBytes({"2019-02-28,165.00,24.50,0.00"}));
}

TEST(CliImport, ABadDateOrRangeIsAUsageError)
{
    Inputs in;
    const struct
    {
        std::vector<std::string> options;
        const char* error;
    } cases[] = {
        {{"--from=2019-02-30"}, "Not a date for --from: '2019-02-30' (write it as YYYY-MM-DD, for example 2024-04-30).\n"},
        {{"--to=2019-2-3"}, "Not a date for --to: '2019-2-3' (write it as YYYY-MM-DD, for example 2024-04-30).\n"},
        {{"--to=2019-02-03x"}, "Not a date for --to: '2019-02-03x' (write it as YYYY-MM-DD, for example 2024-04-30).\n"},
        {{"--from=2020-01-02", "--to=2020-01-01"}, "The date of --from is after the date of --to.\n"},
        {{"--per=month"}, "Unknown value for --per: 'month' (use one of: file, year).\n"},
    };
    for (const auto& test : cases)
    {
        std::vector<std::string> arguments = test.options;
        arguments.push_back(Utf8(in.first));
        const ProgramRun run = RunCli(arguments);
        EXPECT_EQ(run.exitCode, 2) << test.error;
        EXPECT_EQ(run.err.substr(0, run.err.find("Usage:")), Text(test.error));
        EXPECT_EQ(ListFolder(in.folder.Path()), "weight-2023-01-01.json\nweight-2023-01-31.json\n");
    }
    // The same day at both ends is a range of one day.
    EXPECT_EQ(RunCli({"--from=2023-01-02", "--to=2023-01-02", Utf8(in.first)}).exitCode, 0);
    const std::string oneDay = ReadBytes(in.folder / "weight-2023-01-01.csv");
    EXPECT_NE(oneDay.find("\r\n2023-01-02,"), std::string::npos);
    EXPECT_EQ(oneDay.find("2023-01-01,"), std::string::npos);
    EXPECT_EQ(oneDay.find("2023-01-03,"), std::string::npos);
}

// Same input, same options: the same bytes, so that Garmin Connect refuses
// a file imported twice; the file's time is its last weigh-in's.
TEST(CliImport, AFitFileIsTheSameBytesOnEveryRun)
{
    Inputs in;
    ScratchFolder first, second;
    const std::vector<std::string> utc = {"TZ=UTC"};
    ASSERT_EQ(RunCli({"--format=fit", "--per=year", "-o", Utf8(first.Path()), Utf8(in.folder.Path())}, utc).exitCode, 0);
    ASSERT_EQ(RunCli({"--format=fit", "--per=year", "-o", Utf8(second.Path()), Utf8(in.folder.Path())}, utc).exitCode, 0);
    EXPECT_EQ(ListFolder(first.Path()), "weight-2023.fit\n");
    const std::string bytes = ReadBytes(first / "weight-2023.fit");
    EXPECT_EQ(bytes, ReadBytes(second / "weight-2023.fit"));
    // time_created, after the header (14 bytes), the file_id definition
    // (15) and the data message's header, type and manufacturer (4): the
    // last weigh-in, 2023-03-01 21:21:05 UTC, in seconds since 1989-12-31.
    ASSERT_GT(bytes.size(), 37u);
    const auto byte = [&bytes](std::size_t at) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])); };
    EXPECT_EQ(byte(33) | byte(34) << 8 | byte(35) << 16 | byte(36) << 24, 1046640065u);
}
} // namespace

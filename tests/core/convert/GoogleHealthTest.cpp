// The Google Health weight files: timestamps, the local time of each
// reading, and the lines they convert to beside the Fitbit files of the
// same export.

#include "CsvWeighInFormat.h"
#include "ExportFile.h"
#include "ExportWeighIns.h"
#include "GoogleHealthConverter.h"
#include "LogRecorder.h"
#include "TestFiles.h"
#include "TestLocale.h"
#include "UtcInstant.h"
#include "WeighInFileWriter.h"
#include "WeighInSink.h"

#include <wx/mstream.h>

#include <gtest/gtest.h>

namespace
{
const std::string kHeader = "timestamp,weight grams,data source\n";

// Local times here are New York's: EST5EDT on Linux; on Windows the
// system's zone, which the build sets to New York for these tests.
struct Converted
{
    bool ok = false;
    std::string lines;
    std::vector<wxString> messages;
};

Converted ConvertCsv(const std::string& csv, bool includeTime, const ExportWeighIns& weighIns = ExportWeighIns())
{
    LogRecorder log;
    wxMemoryInputStream stream(csv.data(), csv.size());
    Converted result;
    CsvWeighInFormat format(includeTime);
    FormattedWeighIns lines(format, result.lines);
    result.ok = GoogleHealthConverter(ConversionOptions{includeTime}, weighIns).ReadWeighIns(stream, "in.csv", lines);
    result.messages = log.Messages();
    return result;
}

TEST(UtcInstant, ReadsIsoTimestampsInUtc)
{
    const std::int64_t may27 = 1779860007; // 2026-05-27T05:33:27Z
    const struct
    {
        const char* text;
        std::int64_t seconds;
        std::int32_t nanoseconds;
    } cases[] = {
        {"1970-01-01T00:00:00Z", 0, 0},
        {"1969-12-31T23:59:59Z", -1, 0},
        {"2026-05-27T05:33:27Z", may27, 0},
        {"2026-05-27T05:33:27.5Z", may27, 500000000},
        {"2026-05-27T05:33:27.123456789999Z", may27, 123456789},
        {"2026-05-27T07:33:27+02:00", may27, 0},
        {"2026-05-27T00:03:27-05:30", may27, 0},
        {"2024-02-29T00:00:00Z", 1709164800, 0},
    };
    for (const auto& test : cases)
    {
        UtcInstant instant;
        ASSERT_TRUE(instant.Parse(test.text)) << test.text;
        EXPECT_EQ(instant.seconds, test.seconds) << test.text;
        EXPECT_EQ(instant.nanoseconds, test.nanoseconds) << test.text;
    }
    for (const char* text : {"", "2026-05-27T05:33:27", "2026-05-27 05:33:27Z", "2026-05-27T05:33:27.Z",
                             "2026-5-27T05:33:27Z", "2026-05-27T24:00:00Z", "2023-02-29T00:00:00Z",
                             "2026-05-27T05:33:27Zx", "2026-05-27T05:33:27+2:00", " 2026-05-27T05:33:27Z"})
    {
        UtcInstant instant;
        instant.seconds = 7;
        EXPECT_FALSE(instant.Parse(text)) << text;
        EXPECT_EQ(instant.seconds, 7) << text;
    }
}

#ifndef _WIN32
// The zone's rules decide the wall-clock time, across both changes of the
// clocks, and the rules of past years count. (Windows programs take the
// zone of the system's settings, which a test cannot change from inside:
// the command-line tests cover it.)
TEST(GoogleHealthConverter, GivesEachReadingTheLocalTimeOfItsMoment)
{
    const struct
    {
        const char* zone;
        const char* utc;
        const char* local;
    } cases[] = {
        {"EST5EDT", "2026-03-08T06:59:59Z", "2026-03-08 01:59:59"},
        {"EST5EDT", "2026-03-08T07:00:00Z", "2026-03-08 03:00:00"},
        {"EST5EDT", "2026-11-01T05:30:00Z", "2026-11-01 01:30:00"},
        {"EST5EDT", "2026-11-01T06:30:00Z", "2026-11-01 01:30:00"},
        {"EST5EDT", "2026-01-01T04:59:59Z", "2025-12-31 23:59:59"},
        {"CET-1CEST", "2026-05-27T23:30:00Z", "2026-05-28 01:30:00"},
        // New York kept standard time until April in 2006.
        {"America/New_York", "2006-03-20T12:00:00Z", "2006-03-20 07:00:00"},
        {"Asia/Kolkata", "2026-05-27T05:33:27Z", "2026-05-27 11:03:27"},
    };
    for (const auto& test : cases)
    {
        ScopedTimeZone zone(test.zone);
        const Converted result = ConvertCsv(kHeader + test.utc + ",80000.5,Google Fit\n", true);
        EXPECT_TRUE(result.ok);
        EXPECT_EQ(result.lines, std::string(test.local) + ",176.37,0.00,0.00\r\n") << test.zone << " " << test.utc;
    }
}
#endif

// Pounds from grams, readings in time order whatever the file's order, the
// first of each day (or of each second with times), a reading two apps
// recorded at the same instant written once; the file as the JSON path
// writes it.
TEST(GoogleHealthConverter, WritesTheCsvFileAsForFitbitFiles)
{
    ScopedTimeZone zone("EST5EDT");
    const std::string csv = "\xEF\xBB\xBF" + kHeader + "2026-05-27T05:33:27Z,81646.6,Google Fit\r\n"
                            "2026-05-27T05:33:27.250Z,81650,\"Fitbit, Inc.\"\r\n"
                            "2026-05-27T22:10:00Z,81200,Google Fit\r\n"
                            "2026-01-15T04:30:00Z,82000,Google Fit\r\n";
    const struct
    {
        bool includeTime;
        std::string file;
        std::vector<wxString> messages;
    } cases[] = {
        {false, CsvBytes({"2026-01-14,180.78,0.00,0.00", "2026-05-27,180.00,0.00,0.00"}), {}},
        {true, CsvBytes({"2026-01-14 23:30:00,180.78,0.00,0.00", "2026-05-27 01:33:27,180.00,0.00,0.00",
                         "2026-05-27 18:10:00,179.02,0.00,0.00"}),
         {"in.csv: 1 record dropped (same date and time as an earlier one)."}},
    };
    ScratchFolder out;
    for (const auto& test : cases)
    {
        const Converted result = ConvertCsv(csv, test.includeTime);
        EXPECT_TRUE(result.ok);
        EXPECT_EQ(result.messages, test.messages);
        CsvWeighInFormat csv(test.includeTime);
        ASSERT_EQ(WeighInFileWriter(csv).Save(out / "out.csv", result.lines, true), AtomicFileWriter::Result::Done);
        EXPECT_EQ(ReadBytes(out / "out.csv"), test.file) << test.includeTime;
    }
}

// Everything chosen for the run is the export: a weigh-in the Fitbit file
// holds at the same local minute is written from there only, and body fat
// comes from the body-fat reading of the same instant.
TEST(GoogleHealthConverter, TakesFitbitWeighInsAndBodyFatOfTheExport)
{
    ScopedTimeZone zone("EST5EDT");
    ScratchFolder in;
    WriteBytes(in / "weight-2026-05-01.json",
               "[{\"date\": \"05/27/26\", \"time\": \"01:33:59\", \"weight\": 180.1},"
               " {\"date\": \"05/28/26\", \"weight\": 180.2},"
               " {\"date\": \"05/28/26\", \"time\": \"20:00:00\", \"weight\": 0.001}]");
    // Cut short: not converted, so its weigh-in is the Google Health one's.
    WriteBytes(in / "weight-2026-06-01.json", "[{\"date\": \"05/29/26\", \"time\": \"08:00:00\", \"weight\": 180.3}, ");
    WriteBytes(in / "weight_2026-05-01.csv", "");
    WriteBytes(in / "body_fat_2026-05-01.csv", "timestamp,body fat percentage,data source\n"
                                               "2026-05-27T22:10:00.000Z,23.456,Google Fit\n"
                                               "2026-05-28T04:00:00Z,21.5,Google Fit\n"
                                               "2026-05-28T04:00:00Z,99,Other app\n");
    using Kind = ExportFile::Kind;
    ExportWeighIns weighIns;
    weighIns.Collect({ExportFile::OnDisk(Kind::FitbitWeightJson, in / "weight-2026-05-01.json", ""),
                      ExportFile::OnDisk(Kind::FitbitWeightJson, in / "weight-2026-06-01.json", ""),
                      ExportFile::OnDisk(Kind::GoogleWeightCsv, in / "weight_2026-05-01.csv", "")},
                     {ExportFile::OnDisk(Kind::GoogleBodyFatCsv, in / "body_fat_2026-05-01.csv", "")},
                     WeightUnit::Pounds);

    const Converted result = ConvertCsv(kHeader + "2026-05-27T05:33:27Z,81646.6,Google Fit\n"
                                                  "2026-05-27T22:10:00Z,81200,Google Fit\n"
                                                  "2026-05-28T04:00:00Z,81200,Google Fit\n"
                                                  "2026-05-28T04:00:01Z,81200,Google Fit\n"
                                                  "2026-05-29T00:00:00Z,81200,Google Fit\n"
                                                  "2026-05-29T12:00:00Z,81200,Google Fit\n",
                                        true, weighIns);
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.messages.empty());
    // 05/28 00:00 in the Fitbit file has no time, so names no minute; at
    // 05/28 20:00 it holds no weight, and the file of 05/29 is not read to
    // its end: neither is written from the JSON.
    EXPECT_EQ(result.lines, "2026-05-27 18:10:00,179.02,0.00,23.46\r\n"
                            "2026-05-28 00:00:00,179.02,0.00,21.50\r\n"
                            "2026-05-28 00:00:01,179.02,0.00,0.00\r\n"
                            "2026-05-28 20:00:00,179.02,0.00,0.00\r\n"
                            "2026-05-29 08:00:00,179.02,0.00,0.00\r\n");
}

// Every reading left out is counted in one warning, as for a Fitbit file:
// weights below 0.01 lb or above what a person weighs, a second reading of
// the same second from another app, and the autumn hour that comes twice.
TEST(GoogleHealthConverter, SaysWhatItLeavesOut)
{
    ScopedTimeZone zone("EST5EDT");
    const Converted result = ConvertCsv(kHeader + "2026-05-27T05:33:27Z,-81000,A\n"
                                                  "2026-05-27T06:00:00Z,1,A\n"
                                                  "2026-05-27T07:00:00Z,81000,Google Fit\n"
                                                  "2026-05-27T07:00:00.5Z,81100,Other app\n"
                                                  "2026-05-28T07:00:00Z,1e9,A\n"
                                                  "2026-11-01T05:30:00Z,81000,A\n"
                                                  "2026-11-01T06:30:00Z,82000,A\n",
                                        true);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.lines, "2026-05-27 03:00:00,178.57,0.00,0.00\r\n2026-11-01 01:30:00,178.57,0.00,0.00\r\n");
    EXPECT_EQ(result.messages,
              std::vector<wxString>({"in.csv: 3 records skipped (2 with no weight, 1 with a weight, BMI or body fat no "
                                     "person has), 2 records dropped (same date and time as an earlier one)."}));
}

// One weigh-in a day without the time option: a Fitbit weigh-in of the
// local day comes first, whatever its minute; with times only the same
// minute gives way.
TEST(GoogleHealthConverter, GivesWayToAFitbitWeighInOfTheSameDay)
{
    ScopedTimeZone zone("EST5EDT");
    ScratchFolder in;
    WriteBytes(in / "weight-2026-05-01.json", R"([{"date": "05/27/26", "time": "07:33:00", "weight": 180.1}])");
    ExportWeighIns weighIns;
    weighIns.Collect({ExportFile::OnDisk(ExportFile::Kind::FitbitWeightJson, in / "weight-2026-05-01.json", ""),
                      ExportFile::OnDisk(ExportFile::Kind::GoogleWeightCsv, in / "weight_2026-05-27.csv", "")},
                     {}, WeightUnit::Pounds);
    const std::string csv = kHeader + "2026-05-27T11:33:10Z,81000,A\n2026-05-27T21:00:00Z,81000,A\n"
                                      "2026-05-28T12:00:00Z,81000,A\n";
    EXPECT_EQ(ConvertCsv(csv, false, weighIns).lines, "2026-05-28,178.57,0.00,0.00\r\n");
    EXPECT_EQ(ConvertCsv(csv, true, weighIns).lines,
              "2026-05-27 17:00:00,178.57,0.00,0.00\r\n2026-05-28 08:00:00,178.57,0.00,0.00\r\n");
}

// Only a Fitbit weigh-in its own file writes takes a day: one with a BMI
// or a weight no person has is left out there, so the Google Health
// reading of that day is kept; the weight limit is the chosen unit's.
TEST(GoogleHealthConverter, AFitbitRecordLeftOutTakesNoDay)
{
    ScopedTimeZone zone("EST5EDT");
    ScratchFolder in;
    WriteBytes(in / "weight-2026-05-01.json", R"([{"date": "05/27/26", "weight": 180.1, "bmi": 300},
                                                  {"date": "05/28/26", "weight": 700}])");
    const std::string csv = kHeader + "2026-05-27T12:00:00Z,81000,A\n2026-05-28T12:00:00Z,81000,A\n";
    for (const WeightUnit unit : {WeightUnit::Pounds, WeightUnit::Kilograms})
    {
        ExportWeighIns weighIns;
        weighIns.Collect({ExportFile::OnDisk(ExportFile::Kind::FitbitWeightJson, in / "weight-2026-05-01.json", ""),
                          ExportFile::OnDisk(ExportFile::Kind::GoogleWeightCsv, in / "weight_2026-05-27.csv", "")},
                         {}, unit);
        const bool kilograms = unit == WeightUnit::Kilograms;
        // 700 lb is a weight a person has had; 700 kg is not.
        EXPECT_EQ(ConvertCsv(csv, false, weighIns).lines,
                  kilograms ? "2026-05-27,178.57,0.00,0.00\r\n2026-05-28,178.57,0.00,0.00\r\n"
                            : "2026-05-27,178.57,0.00,0.00\r\n")
            << kilograms;
    }
}

TEST(GoogleHealthConverter, ReportsWhatItCannotRead)
{
    const struct
    {
        std::string csv;
        bool ok;
        std::string lines;
        std::vector<wxString> messages;
    } cases[] = {
        {"timestamp,weight grams\n2026-05-27T05:33:27Z,81646.6\n", false, "",
         {"The first line of this file is not \"timestamp,weight grams,data source\":\nin.csv"}},
        {"", false, "", {"The first line of this file is not \"timestamp,weight grams,data source\":\nin.csv"}},
        {kHeader + "2026-05-27T05:33:27Z," + std::string(5000, '1') + "\n", false, "",
         {"This file holds a line far too long for a reading:\nin.csv"}},
        {kHeader + "\n2026-05-27T05:33:27Z,81646.6,A\n2026-05-27,81646.6,A\n2026-05-28T05:33:27Z,heavy,A\n"
                   "2026-05-29T05:33:27Z\n\"2026-05-30T05:33:27Z\",\"81646.6\",\"B\"\n  \n",
         true, "2026-05-27,180.00,0.00,0.00\r\n2026-05-30,180.00,0.00,0.00\r\n",
         {"3 lines that hold no reading were left out of:\nin.csv"}},
        {kHeader + "2026-05-27T05:33:27Z,81646.6,A\n2026-05-28T05:33:27Z,heavy,A\n", true,
         "2026-05-27,180.00,0.00,0.00\r\n", {"1 line that holds no reading was left out of:\nin.csv"}},
        // Lines, but nothing that gives a weigh-in: an error, as for a
        // Fitbit file, not a CSV of header lines only.
        {kHeader + "2026-05-27,81646.6,A\nheavy\n", false, "", {"Not one line of this file holds a reading:\nin.csv"}},
        {kHeader + "2026-05-27T05:33:27Z,0,A\n2026-05-28T05:33:27Z,0.001,A\n", false, "",
         {"Not one weigh-in could be read: no reading has a weight and a time this computer can show:\nin.csv"}},
        // No line at all after the header: an empty list, converted.
        {kHeader, true, "", {}},
    };
    ScopedTimeZone zone("EST5EDT");
    for (const auto& test : cases)
    {
        const Converted result = ConvertCsv(test.csv, false);
        EXPECT_EQ(result.ok, test.ok) << test.csv;
        EXPECT_EQ(result.lines, test.lines) << test.csv;
        EXPECT_EQ(result.messages, test.messages) << test.csv;
    }
}
} // namespace

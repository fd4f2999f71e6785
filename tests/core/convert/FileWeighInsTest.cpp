// ReadFileWeighIns gives, as a list, exactly the weigh-ins the output file
// holds: the same days, values and counts as the CSV lines.

#include "ExportFile.h"
#include "ExportWeighIns.h"
#include "FileWeighIns.h"
#include "LogRecorder.h"
#include "RecordArrayReader.h"
#include "TestFiles.h"
#include "TestLocale.h"
#include "UtcInstant.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

TEST(FileWeighIns, AreTheWeighInsTheOutputHolds)
{
    ScratchFolder folder;
    const wxString path = folder / "weight-2023-01-01.json";
    WriteBytes(path, R"([{"weight": 184.0, "bmi": 26.4, "fat": 25.2, "date": "01/01/23", "time": "07:08:47"},
                         {"weight": 190.0, "date": "01/01/23", "time": "09:00:00"},
                         {"weight": 0, "date": "01/02/23", "time": "09:00:00"},
                         {"weight": 183.5, "date": "01/02/23"}])");
#ifndef _WIN32
    ScopedTimeZone zone("America/New_York");
#endif
    const ExportFile file = ExportFile::OnDisk(ExportFile::Kind::FitbitWeightJson, path, folder.Path());
    const FileWeighIns read = ReadFileWeighIns(file, ConversionOptions{}, ExportWeighIns());
    ASSERT_TRUE(read.read);
    ASSERT_EQ(read.weighIns.size(), 2u);
    EXPECT_EQ(read.counts.records, 4);
    EXPECT_EQ(read.counts.written, 2);
    EXPECT_EQ(read.counts.withoutWeight, 1);

    const WeighIn& first = read.weighIns[0];
    std::string day;
    first.local.AppendTo(day, true);
    EXPECT_EQ(day, "2023-01-01 07:08:47");
    UtcInstant instant;
    ASSERT_TRUE(instant.Parse("2023-01-01T12:08:47Z"));
    EXPECT_TRUE(first.instantKnown);
    EXPECT_EQ(first.utcSeconds, instant.seconds);
    EXPECT_EQ(first.weight, 184.0);
    EXPECT_DOUBLE_EQ(first.kilograms, 184.0 * 0.45359237);
    EXPECT_EQ(first.bmi, 26.4);
    EXPECT_EQ(first.fat, 25.2);
    EXPECT_EQ(read.weighIns[1].weight, 183.5);

    // A file that is not a list gives nothing, and says so.
    WriteBytes(path, "{}");
    LogRecorder log;
    EXPECT_FALSE(ReadFileWeighIns(file, ConversionOptions{}, ExportWeighIns()).read);
    EXPECT_FALSE(log.Messages().empty());
}

// A file simdjson reads part of before it gives up (here at a "}, {" in a
// text where its second window of records would end) is read again by the
// library parser: the list holds each weigh-in once, not also those of the
// first window.
TEST(FileWeighIns, AreGivenOnceWhenTheFastReaderGivesUpPartWay)
{
    ScratchFolder folder;
    const wxString path = folder / "weight-2023-01-01.json";
    const int days = 12000;
    std::string text = "[";
    char record[96];
    for (int day = 0; day < days; ++day)
    {
        std::snprintf(record, sizeof record, R"(%s{"weight": 80.5, "date": "%02d/%02d/%04d", "source": "Aria"})",
                      day ? ", " : "", day / 28 % 12 + 1, day % 28 + 1, 1950 + day / 336);
        text += record;
    }
    text += "]";
    const std::size_t firstEnd = text.find("}, {", RecordArrayReader::kWindowSize) + 1;
    const std::size_t secondEnd = firstEnd + RecordArrayReader::kWindowSize;
    const std::size_t source = text.find("\"Aria\"", text.rfind("}, {", secondEnd));
    text.replace(source, 6, "\"" + std::string(300, 'x') + "}, {y\"");
    WriteBytes(path, text);

    const ExportFile file = ExportFile::OnDisk(ExportFile::Kind::FitbitWeightJson, path, folder.Path());
    const FileWeighIns read = ReadFileWeighIns(file, ConversionOptions{}, ExportWeighIns());
    ASSERT_TRUE(read.read);
    EXPECT_EQ(read.weighIns.size(), std::size_t(days));
    EXPECT_EQ(read.counts.records, days);
}

// The memory a conversion takes, whatever its input holds: a few MB for a
// weight file read a block at a time, about the size of an input held whole
// (one the fast reader refuses, or a zip entry) and a few MB, never a
// multiple of it. The JSON parser keeps every byte of a text, a number or a
// run of spaces it reads, so a file of one huge text or one huge run of
// spaces took three or four times its size.

#include "CliRun.h"
#include "ZipTestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <stdexcept>

#ifndef _WIN32
namespace
{
constexpr std::size_t kInputSize = 24 << 20;

// `size` bytes of `fill` between `head` and `tail`, written a block at a
// time so that the tests never hold them.
void WriteFilled(const wxString& path, const std::string& head, char fill, std::size_t size, const std::string& tail)
{
    std::ofstream file(path.fn_str(), std::ios::binary);
    file << head;
    const std::string block(1 << 20, fill);
    for (std::size_t written = 0; written < size; written += block.size())
        file.write(block.data(), static_cast<std::streamsize>(std::min(block.size(), size - written)));
    file << tail;
    if (!file)
        throw std::runtime_error("cannot write " + path.utf8_string());
}

// One JSON text of `size` letters, mostly 'x', that packs about 30 bytes
// into each compressed byte: well within what a zip entry may pack.
std::string LongText(std::size_t size)
{
    std::string text = "\"" + std::string(size, 'x') + "\"";
    std::uint32_t state = 1;
    for (std::size_t i = 1; i <= size; i += 40)
    {
        state = state * 1103515245u + 12345u;
        text[i] = static_cast<char>('a' + (state >> 16) % 26);
    }
    return text;
}

// `size` bytes or a little more of weigh-in records, dates repeating every
// hundred years, written a record at a time.
void WriteRecords(const wxString& path, std::size_t size)
{
    std::ofstream file(path.fn_str(), std::ios::binary);
    file << "[";
    char record[96];
    for (std::size_t written = 1, day = 0; written < size; ++day)
    {
        const int length = std::snprintf(record, sizeof record,
                                         R"(%s{"date": "%02d/%02d/%02d", "weight": 80.5, "source": "Aria"})",
                                         day ? ", " : "", static_cast<int>(day / 28 % 12 + 1),
                                         static_cast<int>(day % 28 + 1), static_cast<int>(day / 336 % 100));
        file.write(record, length);
        written += static_cast<std::size_t>(length);
    }
    file << "]";
    if (!file)
        throw std::runtime_error("cannot write " + path.utf8_string());
}
} // namespace

TEST(CliMemory, ReadsAWeightFileWithoutHoldingIt)
{
    ScratchFolder scratch;
    const wxString out = scratch.MakeFolder("out");
    for (const char* folder : {"large", "small"})
        scratch.MakeFolder(folder);
    const std::string made = RunInChild(
        [&] {
            WriteRecords(scratch / "large/weight-2023-01-01.json", kInputSize);
            WriteBytes(scratch / "small/weight-2022-12-01.json", FitbitJson(1, 28));
            return std::string();
        },
        {});
    ASSERT_EQ(made, "");

    const ProgramRun small = RunCli({"-o", Utf8(out), Utf8(scratch / "small")});
    ASSERT_EQ(small.exitCode, 0) << small.err;
    const ProgramRun large = RunCli({"-o", Utf8(out), Utf8(scratch / "large")});
    EXPECT_EQ(large.exitCode, 0) << large.err;
    const long long bound = small.peakMemory + (8 << 20);
    EXPECT_LE(large.peakMemory, bound) << (large.peakMemory >> 20) << " MB, at most " << (bound >> 20) << " MB";
}

TEST(CliMemory, StaysAboutTheSizeOfTheInputWhateverItHolds)
{
    ScratchFolder scratch;
    const wxString out = scratch.MakeFolder("out");
    for (const char* folder : {"spaces", "text", "small"})
        scratch.MakeFolder(folder);
    // Made in a child, so that the memory the tests took for them is not
    // counted in the programs' (they start as a copy of the tests).
    const std::string made = RunInChild(
        [&] {
            WriteFilled(scratch / "spaces/weight-2023-01-01.json", "", ' ', kInputSize, "");
            WriteFilled(scratch / "text/weight-2023-01-01.json", R"([{"date":"01/15/23","weight":80,"source":")",
                        'x', kInputSize, "\"}]");
            WriteBytes(scratch / "text.zip", ZipBytes({{"Takeout/Fitbit/Global Export Data/weight-2023-01-01.json",
                                                        LongText(kInputSize)}}));
            WriteBytes(scratch / "small/weight-2022-12-01.json", FitbitJson(1, 28));
            return std::string();
        },
        {});
    ASSERT_EQ(made, "");

    const ProgramRun small = RunCli({"-o", Utf8(out), Utf8(scratch / "small")});
    ASSERT_EQ(small.exitCode, 0) << small.err;
    ASSERT_GT(small.peakMemory, 0);
    const long long bound = small.peakMemory + static_cast<long long>(kInputSize) * 5 / 4 + (4 << 20);

    const struct
    {
        const char* input;
        std::string message;
    } cases[] = {
        // Spaces are read past, held or not: the file ends before any value.
        {"spaces", "JSON: parse error at line 1, column 25165825: syntax error while parsing value - unexpected end "
                   "of input; expected '[', '{', or a literal\n"},
        {"text", "JSON: a text of 25165824 bytes, longer than any weigh-in record holds (at most 65536)\n"},
        {"text.zip", "JSON: a text of 25165824 bytes, longer than any weigh-in record holds (at most 65536)\n"},
    };
    for (const auto& test : cases)
    {
        const ProgramRun run = RunCli({"-o", Utf8(out), Utf8(scratch / test.input)});
        EXPECT_EQ(run.exitCode, 1) << test.input;
        EXPECT_NE(run.err.find(test.message), std::string::npos) << run.err;
        EXPECT_LE(run.peakMemory, bound) << test.input << ": " << (run.peakMemory >> 20) << " MB, at most "
                                         << (bound >> 20) << " MB";
        std::cout << test.input << ": peak " << (run.peakMemory >> 20) << " MB, at most " << (bound >> 20) << " MB\n";
    }
}
namespace
{
// An Apple Health export of about `size` bytes: heart rates, and a weigh-in
// a day among them, written a record at a time.
void WriteAppleHealthExport(const wxString& path, std::size_t size)
{
    std::ofstream file(path.fn_str(), std::ios::binary);
    file << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<HealthData locale=\"en_US\">\n";
    char record[320];
    std::size_t written = 0;
    for (std::size_t index = 0; written < size; ++index)
    {
        const bool mass = index % 2000 == 0;
        const std::size_t day = index / 2000;
        const int length = std::snprintf(
            record, sizeof record,
            " <Record type=\"HKQuantityTypeIdentifier%s\" sourceName=\"Watch\" unit=\"%s\" "
            "startDate=\"20%02d-%02d-%02d 07:%02d:00 +0100\" endDate=\"x\" value=\"%s\">\n"
            "  <MetadataEntry key=\"HKMetadataKeyHeartRateMotionContext\" value=\"0\"/>\n </Record>\n",
            mass ? "BodyMass" : "HeartRate", mass ? "kg" : "count/min", static_cast<int>(10 + day / 336 % 80),
            static_cast<int>(day / 28 % 12 + 1), static_cast<int>(day % 28 + 1), static_cast<int>(index % 60),
            mass ? "80.5" : "61");
        file.write(record, length);
        written += static_cast<std::size_t>(length);
    }
    file << "</HealthData>\n";
    if (!file)
        throw std::runtime_error("cannot write " + path.utf8_string());
}
} // namespace

// An Apple Health export is read as a stream, from its folder or unpacked
// from its zip as it is read: a large one takes no more memory than a small
// one, nor does one holding an attribute of 100 MB, which is refused.
TEST(CliMemory, ReadsAnAppleHealthExportWithoutHoldingIt)
{
    ScratchFolder scratch;
    const wxString out = scratch.MakeFolder("out");
    for (const char* folder : {"large/apple_health_export", "small/apple_health_export", "attribute/apple_health_export"})
        scratch.MakeFolder(folder);
    const std::string made = RunInChild(
        [&] {
            WriteAppleHealthExport(scratch / "large/apple_health_export/export.xml", 3 * kInputSize);
            WriteAppleHealthExport(scratch / "small/apple_health_export/export.xml", 1 << 20);
            WriteFilled(scratch / "attribute/apple_health_export/export.xml",
                        "<HealthData><Record type=\"HKQuantityTypeIdentifierBodyMass\" value=\"", '8',
                        std::size_t(100) << 20, "\"/></HealthData>");
            const std::string xml = ReadBytes(scratch / "large/apple_health_export/export.xml");
            WriteBytes(scratch / "export.zip", ZipBytes({{"apple_health_export/export.xml", xml}}));
            return std::string();
        },
        {});
    ASSERT_EQ(made, "");

    const ProgramRun small = RunCli({"-o", Utf8(out), Utf8(scratch / "small")});
    ASSERT_EQ(small.exitCode, 0) << small.err;
    const long long bound = small.peakMemory + (8 << 20);
    for (const char* input : {"large", "export.zip"})
    {
        const ProgramRun large = RunCli({"--overwrite", "-o", Utf8(out), Utf8(scratch / input)});
        EXPECT_EQ(large.exitCode, 0) << input << ": " << large.err;
        EXPECT_LE(large.peakMemory, bound) << input << ": " << (large.peakMemory >> 20) << " MB, at most "
                                           << (bound >> 20) << " MB";
    }
    const ProgramRun attribute = RunCli({"-o", Utf8(out), Utf8(scratch / "attribute")});
    EXPECT_EQ(attribute.exitCode, 1);
    EXPECT_NE(attribute.err.find("holds a tag or text longer than any export of the Health app at line 1"),
              std::string::npos)
        << attribute.err;
    EXPECT_LE(attribute.peakMemory, bound) << (attribute.peakMemory >> 20) << " MB, at most " << (bound >> 20)
                                           << " MB";
}
#endif

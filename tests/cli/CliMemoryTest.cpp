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
#endif

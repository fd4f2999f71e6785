// A write that fails part-way (on POSIX systems a file size limit, so the
// system really refuses the bytes, also for root; on Windows a target that
// another program holds open, so the finished file cannot replace it)
// leaves an existing output exactly as it was and no partial or temporary
// file behind.

#include "ChildProcess.h"
#include "LogRecorder.h"
#include "TestFiles.h"
#include "WeightCsvWriter.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include "WindowsTestSupport.h"
#endif

using nlohmann::ordered_json;

namespace
{
#ifndef _WIN32
ordered_json Records(int count)
{
    ordered_json doc = ordered_json::array();
    for (int day = 0; day < count; ++day)
        doc.push_back({{"date", "01/" + std::to_string(day % 28 + 1) + "/" + std::to_string(day / 28 % 100)},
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
            std::string result = WeightCsvWriter(false).SaveCSVFile(path, doc) ? "true" : "false";
            for (const wxString& message : log.Messages())
                result += "|" + message.utf8_string();
            return result;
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
        EXPECT_FALSE(WeightCsvWriter(false).SaveCSVFile(path, ordered_json::parse("[]")));
        EXPECT_EQ(log.Messages(), std::vector<wxString>{"Error Writing to File:\n" + path});
    }
    EXPECT_EQ(ListFolder(out.Path()), "out.csv\n");
    held.Release();
    EXPECT_EQ(ReadBytes(path), "the previous conversion");

    EXPECT_TRUE(WeightCsvWriter(false).SaveCSVFile(path, ordered_json::parse("[]")));
    EXPECT_EQ(ReadBytes(path), CsvBytes({}));
    EXPECT_EQ(ListFolder(out.Path()), "out.csv\n");
}
#endif
} // namespace

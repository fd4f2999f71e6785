/*
 * Creates files in scratch folders and checks which name the numbering settles on.
 * MakeNumberedFileName changes the name it is given in place and returns whether a free one was
 * found; on failure the name must stay as it was. UseNumberedName is run on the same full folder
 * to check that it also logs the failure.
 */
#include "LogRecorder.h"
#include "TestFiles.h"
#include "WeightFileConverter.h"
#include "orvwxFileCommon.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace
{
TEST(MakeNumberedFileName, PicksTheFirstFreeNumber)
{
    ScratchFolder out;
    struct Case
    {
        const char* target;
        std::vector<const char*> existing;
        const char* expected;
    };
    // The lowest free number wins, not the one after the highest: with weight.csv and
    // weight(2).csv present the result is weight(1).csv. Only the last extension counts, so
    // a.b.csv becomes a.b(1).csv.
    const Case cases[] = {
        {"weight.csv", {}, "weight.csv"}, // nothing there: unchanged
        {"weight.csv", {"weight.csv"}, "weight(1).csv"},
        {"weight.csv", {"weight.csv", "weight(1).csv"}, "weight(2).csv"},
        {"weight.csv", {"weight.csv", "weight(2).csv"}, "weight(1).csv"},
        {"weight", {"weight"}, "weight(1)"}, // no extension: only the number
        {"a.b.csv", {"a.b.csv"}, "a.b(1).csv"},
    };
    // Each case gets its own folder, round1, round2 and so on, so files of one case cannot take
    // names in the next.
    int round = 0;
    for (const Case& test : cases)
    {
        const wxString folder = out.MakeFolder(wxString::Format("round%d", ++round));
        for (const char* name : test.existing)
            WriteBytes(folder + wxFILE_SEP_PATH + name, "x");
        wxFileName target(folder, test.target);
        EXPECT_TRUE(orvFileCommon::MakeNumberedFileName(target)) << test.target;
        EXPECT_EQ(target.GetFullPath(), folder + wxFILE_SEP_PATH + test.expected);
    }
}

// Whatever is at a name takes it: writing there would fail, or replace
// something that is not an older output.
TEST(MakeNumberedFileName, AnythingTakesAName)
{
    ScratchFolder out;
    WriteBytes(out / "weight.csv", "x");
    out.MakeFolder("weight(1).csv");
#ifndef _WIN32
    // The link's target does not exist, so an existence test that follows links would call this
    // name free.
    ASSERT_EQ(symlink("nowhere", (out / "weight(2).csv").fn_str()), 0);
    ASSERT_EQ(mkfifo((out / "weight(3).csv").fn_str(), 0644), 0);
    const char* expected = "weight(4).csv";
#else
    const char* expected = "weight(2).csv";
#endif
    wxFileName target(out.Path(), "weight.csv");
    EXPECT_TRUE(orvFileCommon::MakeNumberedFileName(target));
    EXPECT_EQ(target.GetFullName(), expected);

#ifndef _WIN32
    // A link that leads nowhere takes the plain name too.
    ASSERT_EQ(symlink("nowhere", (out / "dangling.csv").fn_str()), 0);
    wxFileName dangling(out.Path(), "dangling.csv");
    EXPECT_TRUE(orvFileCommon::MakeNumberedFileName(dangling));
    EXPECT_EQ(dangling.GetFullName(), "dangling(1).csv");
#endif
}

TEST(MakeNumberedFileName, GivesUpAfter9999AndUseNumberedNameSaysSo)
{
    ScratchFolder out;
    WriteBytes(out / "w.csv", "x");
    // With w.csv itself, this takes every name from the plain one to w(9999).csv.
    for (int number = 1; number <= 9999; ++number)
        WriteBytes(out / wxString::Format("w(%d).csv", number), "");
    const wxFileName original(out.Path(), "w.csv");

    wxFileName target = original;
    EXPECT_FALSE(orvFileCommon::MakeNumberedFileName(target));
    EXPECT_EQ(target, original);

    // Recording starts after the direct call above, so the one message expected comes from
    // UseNumberedName.
    LogRecorder log;
    EXPECT_FALSE(WeightFileConverter::UseNumberedName(target));
    EXPECT_EQ(target, original);
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(log.Messages()[0], "Error saving to duplicate file name:\n" + original.GetFullPath());

    // One free number is enough.
    wxRemoveFile(out / "w(9999).csv");
    // The failed calls left target at w.csv, so the search starts from the plain name again and
    // must reach 9999, the last number allowed.
    EXPECT_TRUE(orvFileCommon::MakeNumberedFileName(target));
    EXPECT_EQ(target.GetFullName(), "w(9999).csv");
}
} // namespace

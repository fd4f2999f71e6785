/*
 * Logs three file messages for each path and compares the whole recorded list, so wording, order
 * and number must all match.
 */
#include "LogRecorder.h"
#include "orvwxFileCommon.h"

#include <gtest/gtest.h>

namespace
{
TEST(FileMessages, PutThePathUnchangedOnTheSecondLine)
{
    // The path with %s and %d would come out changed if a message were used as a format string.
    const wxString paths[] = {"/data/weight.json", "", "/data/100%s %d done/w.json", wxString::FromUTF8("/dätä/wéight.json")};
    for (const wxString& path : paths)
    {
        LogRecorder log;
        orvFileCommon::OpenFailedMessage(path);
        orvFileCommon::FileNotFoundMessage(path);
        orvFileCommon::FileWriteErrorMessage(path);
        const std::vector<wxString> expected = {"Error - Failed to open file:\n" + path,
                                                "Error - File not found:\n" + path,
                                                "Error Writing to File:\n" + path};
        EXPECT_EQ(log.Messages(), expected);
    }
}
} // namespace

// orvFileCommon::CanWriteFile's four checks. The permission cases run as
// an unprivileged user, since root may write anywhere and they could not
// fail otherwise.

#include "ChildProcess.h"
#include "LogRecorder.h"
#include "TestFiles.h"
#include "orvwxFileCommon.h"

#include <gtest/gtest.h>

namespace
{
// "true" or "false", then each logged message after a "|".
std::string CheckAndLog(const wxFileName& target)
{
    LogRecorder log;
    std::string outcome = orvFileCommon::CanWriteFile(target) ? "true" : "false";
    for (const wxString& message : log.Messages())
        outcome += "|" + message.utf8_string();
    return outcome;
}

std::string CheckAsNobody(const wxFileName& target)
{
    ChildLimits limits;
    limits.unprivileged = true;
    return RunInChild([&] { return CheckAndLog(target); }, limits);
}

TEST(CanWriteFile, PassesSilentlyForAWritableTarget)
{
    ScratchFolder out;
    EXPECT_EQ(CheckAndLog(wxFileName(out.Path(), "new.csv")), "true");
    WriteBytes(out / "existing.csv", "x");
    EXPECT_EQ(CheckAndLog(wxFileName(out.Path(), "existing.csv")), "true");
}

TEST(CanWriteFile, RefusesAnInvalidName)
{
    EXPECT_EQ(CheckAndLog(wxFileName()), "false|Error - invalid filename:\n\n");
}

TEST(CanWriteFile, NamesTheTargetFileWhenItsFolderIsMissing)
{
    ScratchFolder out;
    const wxFileName target(out / "missing", "out.csv");
    EXPECT_EQ(CheckAndLog(target), "false|Error - folder does not exist:\n" + (out / "missing/out.csv").utf8_string() + "\n");
}

TEST(CanWriteFile, RefusesAFolderWithoutWritePermission)
{
    ScratchFolder out;
    const wxString locked = out.MakeFolder("locked");
    chmod(locked.fn_str(), 0555);
    const wxFileName target(locked, "out.csv");
    EXPECT_EQ(CheckAsNobody(target),
              "false|Error - no write permission on this folder:\n" + target.GetFullPath().utf8_string() + "\n");
}

TEST(CanWriteFile, RefusesAReadOnlyFile)
{
    ScratchFolder out;
    const wxString open = out.MakeFolder("open");
    chmod(open.fn_str(), 0777);
    const wxFileName target(open, "out.csv");
    WriteBytes(target.GetFullPath(), "x");
    chmod(target.GetFullPath().fn_str(), 0444);
    EXPECT_EQ(CheckAsNobody(target), "false|Error - File is in use, or you do not have write permission:\n" +
                                         target.GetFullPath().utf8_string() + "\n");
    // The same file made writable for all passes, so the refusal above was
    // the file's permission and not the child's set-up.
    chmod(target.GetFullPath().fn_str(), 0666);
    EXPECT_EQ(CheckAsNobody(target), "true");
}
} // namespace

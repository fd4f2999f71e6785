// orvFileCommon::CanWriteFile's four checks. On POSIX systems the
// permission cases run as an unprivileged user, since root may write
// anywhere and they could not fail otherwise. On Windows a file is also
// unwritable while another program holds it open without write sharing.

#include "ChildProcess.h"
#include "LogRecorder.h"
#include "TestFiles.h"
#include "orvwxFileCommon.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include "WindowsTestSupport.h"
#endif

namespace
{
// "true" or "false", then each logged message after a "|".
std::string CheckAndLog(const wxFileName& target)
{
    LogRecorder log;
    const bool done = orvFileCommon::CanWriteFile(target);
    return std::string(done ? "true" : "false") + log.Joined();
}

std::string InUseMessage(const wxFileName& target)
{
    return "false|Error - File is in use, or you do not have write permission:\n" + target.GetFullPath().utf8_string() +
           "\n";
}

#ifndef _WIN32
std::string CheckAsNobody(const wxFileName& target)
{
    ChildLimits limits;
    limits.unprivileged = true;
    return RunInChild([&] { return CheckAndLog(target); }, limits);
}
#endif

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

#ifndef _WIN32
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
    EXPECT_EQ(CheckAsNobody(target), InUseMessage(target));
    // The same file made writable for all passes, so the refusal above was
    // the file's permission and not the child's set-up.
    chmod(target.GetFullPath().fn_str(), 0666);
    EXPECT_EQ(CheckAsNobody(target), "true");
}
#else
// A folder Windows will not let the user write to is one whose access
// control list denies it; the read-only attribute of a folder does not
// stop anyone from creating files in it. Wine does not apply access
// control lists, so there is no such folder to try the check on here.

TEST(CanWriteFile, RefusesAReadOnlyFile)
{
    ScratchFolder out;
    QUILLORY_SKIP_UNLESS_READ_ONLY_HONOURED(out.Path());
    const wxFileName target(out.Path(), "out.csv");
    WriteBytes(target.GetFullPath(), "x");
    SetFileAttributesW(target.GetFullPath().wc_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(CheckAndLog(target), InUseMessage(target));
    SetFileAttributesW(target.GetFullPath().wc_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(CheckAndLog(target), "true");
}

// Another program has the file open and lets others read it, but not write
// it: the file counts as in use. Sharing it for writing as well lifts that.
TEST(CanWriteFile, RefusesAFileHeldOpenWithoutWriteSharing)
{
    ScratchFolder out;
    const wxFileName target(out.Path(), "out.csv");
    WriteBytes(target.GetFullPath(), "x");
    {
        HeldFile held(target.GetFullPath(), FILE_SHARE_READ);
        ASSERT_TRUE(held.IsOpen());
        EXPECT_EQ(CheckAndLog(target), InUseMessage(target));
    }
    HeldFile shared(target.GetFullPath(), FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    ASSERT_TRUE(shared.IsOpen());
    EXPECT_EQ(CheckAndLog(target), "true");
}
#endif
} // namespace

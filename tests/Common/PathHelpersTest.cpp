// The path and name helpers of orvFileCommon. Windows rules: the backslash
// separates folders, volumes are drive letters, and a drive root or its
// "Users" folder is no place to start a chooser. Linux rules: the native
// separator "/" takes the backslash's part, and there are no drive
// letters, so only an empty result falls back to the documents folder.

#include "FileIdentity.h"
#include "TestFiles.h"
#include "orvwxFileCommon.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace
{
struct TextCase
{
    const char* input;
    const char* expected;
};

std::string Utf8(const wxString& text)
{
    return text.utf8_string();
}

// "/a/b" with the platform's separator.
wxString Native(const char* path)
{
    wxString native = wxString::FromUTF8(path);
    native.Replace("/", wxString(wxFILE_SEP_PATH));
    return native;
}

#ifndef _WIN32
TEST(GetFileNamePart, TakesTheNameOutOfAPath)
{
    const TextCase cases[] = {
        {"/data/weight-2021.json", "weight-2021.json"},
        {"weight-2021.json", "weight-2021.json"},  // no separator: unchanged
        {"C:\\Data\\weight.json", "C:\\Data\\weight.json"}, // a backslash is no separator here
        {"/data/", ""},
        {"/data/sub/../weight.json", "weight.json"},
        {"/data/Mixed Case.JSON", "Mixed Case.JSON"},
        {"/data/gewicht-ä.json", "gewicht-ä.json"},
    };
    for (const TextCase& test : cases)
        EXPECT_EQ(Utf8(orvFileCommon::GetFileNamePart(wxString::FromUTF8(test.input))), test.expected) << test.input;
}

TEST(GetFolderPart, TakesTheNormalisedFolderOutOfAPath)
{
    const wxString current = wxGetCwd();
    const TextCase cases[] = {
        {"/data/weight.json", "/data"},
        {"/weight.json", "/"},
        {"weight.json", ""},
        {"/data/sub/../weight.json", "/data/sub/.."}, // for the system: "sub" may be a link
        {"/data/./sub/weight.json", "/data/./sub"},
        {"/data/", "/data"},
        {"/data/~/weight.json", "/data/~"},
    };
    for (const TextCase& test : cases)
        EXPECT_EQ(Utf8(orvFileCommon::GetFolderPart(test.input)), test.expected) << test.input;
    // A relative path with a separator is made absolute.
    EXPECT_EQ(orvFileCommon::GetFolderPart("sub/weight.json"), current + "/sub");
}

// Names of real files and folders may hold "$" and "~": they are never
// read as environment variables or the home folder, which would move the
// output elsewhere.
TEST(PathParts, KeepDollarSignsAndTildesInNames)
{
    wxSetEnv("QUILLORY_TEST_FOLDER", "/exports");
    EXPECT_EQ(orvFileCommon::GetFolderPart("/data/$QUILLORY_TEST_FOLDER/weight.json"), "/data/$QUILLORY_TEST_FOLDER");
    EXPECT_EQ(orvFileCommon::GetFileNamePart("/data/$QUILLORY_TEST_FOLDER.json"), "$QUILLORY_TEST_FOLDER.json");
    wxUnsetEnv("QUILLORY_TEST_FOLDER");
    const wxString current = wxGetCwd();
    EXPECT_EQ(orvFileCommon::GetFolderPart("~/weight.json"), current + "/~");
    EXPECT_EQ(orvFileCommon::GetFolderPart("~tmpx/weight.json"), current + "/~tmpx");
    EXPECT_EQ(orvFileCommon::GetFileNamePart("~tmpx/~w.json"), "~w.json");
}

// "link/.." is the parent of the link's target, as the system resolves it,
// not the folder that holds the link.
TEST(GetFolderPart, LeavesDotDotAfterALinkToTheSystem)
{
    ScratchFolder scratch;
    const wxString target = scratch.MakeFolder("real/sub");
    ASSERT_EQ(symlink(target.fn_str(), (scratch / "lnk").fn_str()), 0);
    const wxString folder = orvFileCommon::GetFolderPart(scratch / "lnk/../w.json");
    EXPECT_EQ(folder, scratch / "lnk/..");
    EXPECT_TRUE(FileIdentity::Of(folder, true) == FileIdentity::Of(scratch / "real", true)) << folder;
}
#endif

// Relative paths get the current folder in front, and nothing else changes.
TEST(AbsolutePath, OnlyPutsTheCurrentFolderInFront)
{
    const wxString current = wxGetCwd() + wxFILE_SEP_PATH;
    for (const char* relative : {"~", "~outx", "~tmpx/w.json", "lnk/../w.json", "./a//b/w.json"})
        EXPECT_EQ(orvFileCommon::AbsolutePath(Native(relative)), current + Native(relative)) << relative;
#ifdef _WIN32
    const wxString absolute = "C:\\data\\..\\w.json";
#else
    const wxString absolute = "/data/../w.json";
#endif
    EXPECT_EQ(orvFileCommon::AbsolutePath(absolute), absolute);
    EXPECT_EQ(orvFileCommon::AbsolutePath(""), "");
}

TEST(RemoveExtension, WithAnEmptyMarkerDropsTheLastExtension)
{
    const TextCase cases[] = {
        {"weight.json", "weight"},
        {"archive.tar.gz", "archive.tar"},
        {"name..json", "name"},
        {"name.", "name"},
        {"weight", "weight"},
        {".json", ".json"},
        {"/my.data/weight", "/my.data/weight"}, // the only dot is in a folder name
        {"/data/weight.json", "/data/weight"},
        {"", ""},
    };
    for (const TextCase& test : cases)
        EXPECT_EQ(orvFileCommon::RemoveExtension(Native(test.input), wxEmptyString), Native(test.expected)) << test.input;
}

TEST(RemoveExtension, WithAMarkerCutsAtItsFirstOccurrence)
{
    struct Case
    {
        const char* input;
        const char* marker;
        const char* expected;
    };
    const Case cases[] = {
        {"data.json", "_x", "data.json"},           // marker absent: extension kept
        {"_xdata.json", "_x", "_xdata.json"},       // marker at index 0: whole text
        {"data_x_y.json", "_", "data"},             // first occurrence
        {"data._x.json", "_x", "data"},             // trailing dots go too
        {"/a_b/data.json", "_", "/a_b/data.json"}, // marker before the last separator
    };
    for (const Case& test : cases)
        EXPECT_EQ(orvFileCommon::RemoveExtension(Native(test.input), test.marker), Native(test.expected)) << test.input;
}

TEST(TrimTrailingChars, RemovesEveryTrailingCharacterOfTheSet)
{
    struct Case
    {
        const char* text;
        const char* set;
        const char* expected;
    };
    const Case cases[] = {
        {"x...", ".", "x"}, {"...", ".", ""}, {"x.y", ".", "x.y"}, {"x. .", ". ", "x"}, {"x..", "", "x.."}, {"", ".", ""},
    };
    for (const Case& test : cases)
    {
        wxString text = test.text;
        orvFileCommon::TrimTrailingChars(text, test.set);
        EXPECT_EQ(Utf8(text), test.expected) << test.text << " / " << test.set;
    }
}

#ifndef _WIN32
TEST(GetStartFolder, FindsTheNearestExistingFolder)
{
    ScratchFolder scratch;
    const wxString data = scratch.MakeFolder("Data");
    WriteBytes(data + "/weight.json", "[]");

    EXPECT_EQ(orvFileCommon::GetStartFolder(data), data);
    EXPECT_EQ(orvFileCommon::GetStartFolder(data + "/"), data + "/"); // an existing path comes back as given
    EXPECT_EQ(orvFileCommon::GetStartFolder(data + "/Missing/Deeper"), data);
    EXPECT_EQ(orvFileCommon::GetStartFolder(data + "/weight.json"), data);
    EXPECT_EQ(orvFileCommon::GetStartFolder("/"), "/");
}

TEST(GetStartFolder, FallsBackToTheDocumentsFolder)
{
    const wxString documents = wxStandardPaths::Get().GetAppDocumentsDir();
    EXPECT_EQ(orvFileCommon::GetStartFolder(wxEmptyString), documents);
    EXPECT_EQ(orvFileCommon::GetStartFolder("no-such-relative-folder/deeper"), documents);
}
#else
// Windows rules.
TEST(GetFileNamePart, TakesTheNameOutOfAWindowsPath)
{
    const TextCase cases[] = {
        {"C:\\Data\\weight-2021.json", "weight-2021.json"},
        {"weight-2021.json", "weight-2021.json"},       // no backslash: unchanged
        {"C:/Data/weight.json", "C:/Data/weight.json"}, // forward slashes only: unchanged
        {"C:\\Data\\", ""},                           // a folder has no file name
        {"C:\\Data\\sub\\..\\weight.json", "weight.json"},
        {"C:\\Data\\Mixed Case.JSON", "Mixed Case.JSON"},
        {"C:\\Data\\gewicht-ä-Ω.json", "gewicht-ä-Ω.json"},
    };
    for (const TextCase& test : cases)
        EXPECT_EQ(Utf8(orvFileCommon::GetFileNamePart(wxString::FromUTF8(test.input))), test.expected) << test.input;
}

TEST(GetFolderPart, TakesTheNormalisedFolderOutOfAWindowsPath)
{
    const TextCase cases[] = {
        {"C:\\Data\\weight.json", "C:\\Data"},
        {"C:\\weight.json", "C:\\"}, // a drive root keeps its backslash
        {"weight.json", ""},
        {"C:/Data/weight.json", ""}, // forward slashes only
        {"C:\\Data\\sub\\..\\weight.json", "C:\\Data\\sub\\.."}, // left to the system
        {"C:\\Data\\.\\sub\\weight.json", "C:\\Data\\.\\sub"},
        {"C:\\Data\\", "C:\\Data"},
        {"c:\\data\\weight.json", "c:\\data"}, // letter case stays as written
    };
    for (const TextCase& test : cases)
        EXPECT_EQ(Utf8(orvFileCommon::GetFolderPart(test.input)), test.expected) << test.input;
    // A relative path with a backslash is made absolute.
    EXPECT_EQ(orvFileCommon::GetFolderPart("sub\\weight.json"), wxGetCwd() + "\\sub");
}

// Short (8.3) names, which Windows hands out beside long ones, come back
// as the long names the user sees.
TEST(PathParts, TurnShortNamesIntoLongOnes)
{
    ScratchFolder scratch;
    const wxString folder = scratch.MakeFolder("Long Folder Name");
    const wxString file = folder + "\\weight-2023-01-01.json";
    WriteBytes(file, "[]");
    wchar_t shortPath[MAX_PATH];
    ASSERT_GT(GetShortPathNameW(file.wc_str(), shortPath, MAX_PATH), 0u);
    const wxString shortFile(shortPath);
    if (shortFile.Contains("Long Folder Name"))
        GTEST_SKIP() << "this volume keeps no short names: " << shortFile;
    EXPECT_EQ(orvFileCommon::GetFolderPart(shortFile), folder) << shortFile;
    EXPECT_EQ(orvFileCommon::GetFileNamePart(shortFile), "weight-2023-01-01.json") << shortFile;
}

TEST(PathParts, KeepPercentAndDollarSignsInNames)
{
    wxSetEnv("QUILLORY_TEST_FOLDER", "C:\\exports");
    EXPECT_EQ(orvFileCommon::GetFolderPart("C:\\data\\%QUILLORY_TEST_FOLDER%\\weight.json"),
              "C:\\data\\%QUILLORY_TEST_FOLDER%");
    EXPECT_EQ(orvFileCommon::GetFileNamePart("C:\\data\\%QUILLORY_TEST_FOLDER%.json"), "%QUILLORY_TEST_FOLDER%.json");
    EXPECT_EQ(orvFileCommon::GetFileNamePart("C:\\data\\$QUILLORY_TEST_FOLDER.json"), "$QUILLORY_TEST_FOLDER.json");
    wxUnsetEnv("QUILLORY_TEST_FOLDER");
}

TEST(RemoveExtension, TreatsOnlyTheBackslashAsASeparator)
{
    const TextCase cases[] = {
        {"C:\\my.data\\weight", "C:\\my.data\\weight"}, // the only dot is in a folder name
        {"C:\\Data\\weight.json", "C:\\Data\\weight"},
        {"C:\\Data\\name..json", "C:\\Data\\name"},
        {"C:/my.data/weight", "C:/my"}, // "/" separates nothing here
    };
    for (const TextCase& test : cases)
        EXPECT_EQ(Utf8(orvFileCommon::RemoveExtension(test.input, wxEmptyString)), test.expected) << test.input;
}

TEST(GetStartFolder, FindsTheNearestExistingFolderOnADrive)
{
    ScratchFolder scratch;
    const wxString data = scratch.MakeFolder("Data");
    WriteBytes(data + "\\weight.json", "[]");

    EXPECT_EQ(orvFileCommon::GetStartFolder(data), data);
    EXPECT_EQ(orvFileCommon::GetStartFolder(data + "\\Missing\\Deeper"), data);
    EXPECT_EQ(orvFileCommon::GetStartFolder(data + "\\weight.json"), data);
    // The fall-back compares exactly: "users" is not "Users".
    EXPECT_EQ(orvFileCommon::GetStartFolder("C:\\users"), "C:\\users");
    EXPECT_EQ(orvFileCommon::GetStartFolder("C:\\Users\\Public"), "C:\\Users\\Public");
}

// A drive letter with no drive behind it, or empty if every letter is used.
wxString MissingDrive()
{
    const DWORD drives = GetLogicalDrives();
    for (char letter = 'Z'; letter >= 'D'; --letter)
    {
        if (!(drives & (1u << (letter - 'A'))))
            return wxString(letter) + ":\\";
    }
    return wxString();
}

TEST(GetStartFolder, FallsBackFromADriveRootItsUsersFolderAndMissingDrives)
{
    const wxString documents = wxStandardPaths::Get().GetAppDocumentsDir();
    const wxString missingDrive = MissingDrive();
    ASSERT_FALSE(missingDrive.empty());
    const wxString paths[] = {
        "", "C:\\", "C:\\Users", "C:\\Users\\NoSuchUser\\Documents", missingDrive + "Data", "no-such-relative-folder\\deeper",
    };
    for (const wxString& path : paths)
        EXPECT_EQ(orvFileCommon::GetStartFolder(path), documents) << path;
}
#endif
} // namespace

// The path and name helpers of orvFileCommon, with the Linux rules: the
// native separator "/" takes the backslash's part, and there are no drive
// letters, so only an empty result falls back to the documents folder.

#include "TestFiles.h"
#include "orvwxFileCommon.h"

#include <gtest/gtest.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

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
        {"/data/sub/../weight.json", "/data"},
        {"/data/./sub/weight.json", "/data/sub"},
        {"/data/", "/data"},
    };
    for (const TextCase& test : cases)
        EXPECT_EQ(Utf8(orvFileCommon::GetFolderPart(test.input)), test.expected) << test.input;
    // A relative path with a separator is made absolute.
    EXPECT_EQ(orvFileCommon::GetFolderPart("sub/weight.json"), current + "/sub");
}

// Names of real files and folders may hold "$": they are never read as
// environment variables, which would move the output elsewhere.
TEST(PathParts, KeepDollarSignsInNamesAndExpandOnlyALeadingTilde)
{
    wxSetEnv("QUILLORY_TEST_FOLDER", "/exports");
    EXPECT_EQ(orvFileCommon::GetFolderPart("/data/$QUILLORY_TEST_FOLDER/weight.json"), "/data/$QUILLORY_TEST_FOLDER");
    EXPECT_EQ(orvFileCommon::GetFileNamePart("/data/$QUILLORY_TEST_FOLDER.json"), "$QUILLORY_TEST_FOLDER.json");
    EXPECT_EQ(orvFileCommon::GetFolderPart("~/weight.json"), wxGetHomeDir());
    wxUnsetEnv("QUILLORY_TEST_FOLDER");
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
        EXPECT_EQ(Utf8(orvFileCommon::RemoveExtension(test.input, wxEmptyString)), test.expected) << test.input;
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
        EXPECT_EQ(Utf8(orvFileCommon::RemoveExtension(test.input, test.marker)), test.expected) << test.input;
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
} // namespace

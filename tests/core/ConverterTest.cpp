// WeightFileConverter: one input file to one CSV file, as EXECUTE and the
// command-line converter run it.

#include "FileModTime.h"
#include "LogRecorder.h"
#include "TestFiles.h"
#include "WeightCsvWriter.h"
#include "WeightFileConverter.h"
#include "orvwxJSON.h"

#include <gtest/gtest.h>

#include <ctime>
#include <fcntl.h>

namespace
{
// Everything one conversion shows to its caller, captured at once so that a test can compare the
// result, the output's bytes and the log together.
struct Conversion
{
    bool ok;
    std::string bytes; // "(no file)" when none was written
    std::vector<wxString> messages;
};

// The recorder exists before the conversion starts, so messages logged during it land in the
// result. The "(no file)" text keeps a missing output apart from an empty one. A file already at
// the output path would be read back too, so a test that expects no output must start with that
// name free.
Conversion Convert(const wxString& input, const wxString& output, bool includeTime = false, bool keepTime = false)
{
    LogRecorder log;
    Conversion result{WeightFileConverter::ConvertFile(input, output, includeTime, keepTime), "(no file)", {}};
    if (FileExists(output))
        result.bytes = ReadBytes(output);
    result.messages = log.Messages();
    return result;
}

// Sets both times to the nanosecond. utimensat takes the access time first, then the modification
// time. A failed assertion here returns only from this helper, not from the calling test.
void SetTimes(const wxString& path, timespec access, timespec modification)
{
    const timespec times[2] = {access, modification};
    ASSERT_EQ(utimensat(AT_FDCWD, path.fn_str(), times, 0), 0);
}

// timespec has no comparison of its own. The tests call this inside EXPECT_TRUE, because EXPECT_EQ
// compares within gtest's own namespace, where an operator in this unnamed namespace is not found.
bool operator==(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Only the last extension is replaced, so "a.b.json" gives "a.b.csv", and a dot left at the end
// goes too, so "name..json" gives "name.csv". The input's folder has no part in the result.
TEST(OutputFileNameFor, IsTheInputNameWithCsvInTheOutputFolder)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/data/weight-2023-01-01.json", "/out/weight-2023-01-01.csv"},
        {"/data/noextension", "/out/noextension.csv"},
        {"/data/a.b.json", "/out/a.b.csv"},
        {"/data/name..json", "/out/name.csv"},
        {"/data/sub/../a.txt", "/out/a.csv"},
        {"relative.json", "/out/relative.csv"},
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(WeightFileConverter::OutputFileNameFor(input, "/out").GetFullPath(), expected) << input;
}

TEST(ConvertFile, ConvertsTheSampleExportExactly)
{
    // The folder outlives the loop, so the second sample is written over the d.csv and t.csv of
    // the first. The exact comparison therefore also shows that an existing output is fully
    // replaced.
    ScratchFolder out;
    for (const char* name : {"weight-2023-01-01", "weight-2023-01-31"})
    {
        const wxString input = DataFile(wxString("fitbit-export/") + name + ".json");
        const Conversion dateOnly = Convert(input, out / "d.csv");
        EXPECT_TRUE(dateOnly.ok);
        EXPECT_TRUE(dateOnly.messages.empty());
        EXPECT_EQ(dateOnly.bytes, DataBytes(wxString("expected/date-only/") + name + ".csv")) << name;
        const Conversion withTime = Convert(input, out / "t.csv", true);
        EXPECT_EQ(withTime.bytes, DataBytes(wxString("expected/with-time/") + name + ".csv")) << name;
    }
}

// Each case expects the complete message list in order, so an extra or missing message fails as
// well. Failures before writing name the input, and failures while saving name the output.
TEST(ConvertFile, ReportsEachFailureWithTheFileConcerned)
{
    ScratchFolder in;
    // These ten characters end in the middle of a value, which is why the parser reports the end
    // of input at column 11.
    WriteBytes(in / "broken.json", "[{\"date\": ");
    // This and the object below are valid JSON, so they get past the parser and fail later, each
    // with its own message.
    WriteBytes(in / "null.json", " null ");
    WriteBytes(in / "object.json", "{\"date\": \"01/15/23\"}");
    WriteBytes(in / "good.json", "[]");
    const wxString out = in / "out.csv";
    const wxString missingFolderOut = in / "gone/out.csv";
    struct Case
    {
        wxString input;
        wxString output;
        std::vector<wxString> messages;
    };
    const Case cases[] = {
        {in / "missing.json", out,
         {"Error - File not found:\n" + in / "missing.json", "Failed to load JSON file:\n" + in / "missing.json"}},
        {in / "broken.json", out,
         {"JSON:  parse error at line 1, column 11: syntax error while parsing value - unexpected end of input; "
          "expected '[', '{', or a literal",
          "Failed to load JSON file:\n" + in / "broken.json"}},
        {in / "null.json", out, {"No JSON contents to save:\n" + in / "null.json"}},
        {in / "object.json", out, {"Error saving CSV file:\n" + out}},
        {in / "good.json", missingFolderOut,
         {"can't open file '" + missingFolderOut + "' (error 2: No such file or directory)",
          "Error - Failed to open file:\n" + missingFolderOut, "Error saving CSV file:\n" + missingFolderOut}},
    };
    for (const Case& test : cases)
    {
        const Conversion result = Convert(test.input, test.output);
        EXPECT_FALSE(result.ok) << test.input;
        // Most cases share one output path, so a partial file left by one of them would also show
        // up in the next.
        EXPECT_EQ(result.bytes, "(no file)") << test.input;
        EXPECT_EQ(result.messages, test.messages);
    }
}

// The conversion reads a file in one pass; its result must be exactly that
// of loading the document and writing it, as MainFrame::SaveCSVFile does.
TEST(ConvertFile, WritesWhatTheDocumentWriterWrites)
{
    ScratchFolder folder;
    // The third document holds the shapes where reading in one pass could differ from loading: a
    // repeated key, a "date" inside a nested value, records within an inner array, bare values
    // between records, and times at the edge such as 23:59:60 and 24:00:00.
    const std::string documents[] = {
        DataBytes("fitbit-export/weight-2023-01-01.json"),
        DataBytes("fitbit-export/weight-2023-01-31.json"),
        R"([{"date": "01/15/23", "date": "01/16/23", "weight": 1}, [{"date": "01/17/23"}], "01/18/23",
            {"nested": {"date": "01/19/23", "more": [[{}]]}, "date": "01/20/23", "time": "23:59:60", "fat": 3},
            {"date": "01/20/23", "time": "24:00:00", "weight": 9}, {}, [], null, 5,
            {"date": "02/29/24", "time": "12:00:00", "bmi": 1e300}])",
        "[]",
    };
    for (const std::string& text : documents)
    {
        WriteBytes(folder / "in.json", text);
        for (const bool includeTime : {false, true})
        {
            nlohmann::ordered_json document;
            ASSERT_TRUE(orvJSON::LoadJSONFile(wxFileName(folder / "in.json"), document));
            ASSERT_TRUE(WeightCsvWriter(includeTime).SaveCSVFile(folder / "document.csv", document));
            // The two writers use different names in the same folder, so neither result can hide
            // the other.
            const Conversion streamed = Convert(folder / "in.json", folder / "streamed.csv", includeTime);
            EXPECT_TRUE(streamed.ok);
            EXPECT_EQ(streamed.bytes, ReadBytes(folder / "document.csv")) << text.substr(0, 80);
        }
    }
}

TEST(ConvertFile, KeepsTheInputTimeOnlyWhenAsked)
{
    ScratchFolder folder;
    const wxString input = folder / "in.json";
    WriteBytes(input, "[]");
    const timespec inputTime = {1588682096, 789000123}; // 2020-05-05, with nanoseconds
    // The old access time differs from the modification time, so copying it to the output would
    // fail the check below.
    SetTimes(input, {1500000000, 0}, inputTime);

    ASSERT_TRUE(Convert(input, folder / "kept.csv", false, true).ok);
    const struct stat kept = StatOf(folder / "kept.csv");
    EXPECT_TRUE(kept.st_mtim == inputTime);
    // The access time is the output's own (from its writing), not a copy.
    EXPECT_GT(kept.st_atim.tv_sec, std::time(nullptr) - 600);

    ASSERT_TRUE(Convert(input, folder / "fresh.csv", false, false).ok);
    // The input is dated 2020, so a time within the last ten minutes can only come from the
    // writing itself. The margin allows for a slow machine.
    EXPECT_GT(StatOf(folder / "fresh.csv").st_mtim.tv_sec, std::time(nullptr) - 600);
}

// All four times differ, so a swapped or wrongly copied one is noticed. The nanoseconds in the
// target's access time also reveal one that was cut to whole seconds and written back.
TEST(FileModTime, SetsTheModificationTimeAndLeavesTheAccessTime)
{
    ScratchFolder folder;
    WriteBytes(folder / "source", "");
    WriteBytes(folder / "target", "");
    const timespec sourceTime = {1588682096, 789000123};
    const timespec targetAccess = {1600000000, 111222333};
    SetTimes(folder / "source", {1500000000, 0}, sourceTime);
    SetTimes(folder / "target", targetAccess, {1700000000, 0});

    FileModTime time;
    ASSERT_TRUE(time.Read(folder / "source"));
    EXPECT_TRUE(time.ApplyTo(folder / "target"));
    const struct stat target = StatOf(folder / "target");
    EXPECT_TRUE(target.st_mtim == sourceTime);
    EXPECT_TRUE(target.st_atim == targetAccess);
}

// After a failed Read there is no time to apply, so ApplyTo must return false and leave the
// target's own time alone. Both calls stay silent, which leaves any reporting to the caller.
TEST(FileModTime, AnUnreadableTimeSetsNothingAndSaysNothing)
{
    ScratchFolder folder;
    WriteBytes(folder / "target", "");
    SetTimes(folder / "target", {1600000000, 0}, {1700000000, 0});
    LogRecorder log;
    FileModTime time;
    EXPECT_FALSE(time.Read(folder / "missing"));
    EXPECT_FALSE(time.ApplyTo(folder / "target"));
    EXPECT_EQ(StatOf(folder / "target").st_mtim.tv_sec, 1700000000);
    EXPECT_TRUE(log.Messages().empty());
}
} // namespace

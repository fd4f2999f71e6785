// WeightFileConverter: one input file to one CSV file, as EXECUTE and the
// command-line converter run it.

#include "DocumentCsv.h"
#include "ExportFileName.h"
#include "FileModTime.h"
#include "LogRecorder.h"
#include "TestFiles.h"
#include "WeightFileConverter.h"
#include "DocumentJson.h"

#include <gtest/gtest.h>

#include <wx/dir.h>

#include <ctime>

#ifdef __GLIBC__
#include <cerrno>
#include <dlfcn.h>
#include <sys/stat.h>
#endif

#ifdef _WIN32
#include "WindowsTestSupport.h"
#endif

namespace
{
struct Conversion
{
    bool ok;
    std::string bytes; // "(no file)" when none was written
    std::vector<wxString> messages;
};

Conversion Convert(const wxString& input, const wxString& output, bool includeTime = false, bool keepTime = false)
{
    LogRecorder log;
    Conversion result{WeightFileConverter::Convert(input, output, ConversionOptions{includeTime, keepTime}, true) ==
                          WeightFileConverter::Outcome::Converted,
                      "(no file)", {}};
    if (FileExists(output))
        result.bytes = ReadBytes(output);
    result.messages = log.Messages();
    return result;
}

// A list of `count` weigh-ins on days one after another from 1950 on: its
// lines are more than the conversion holds in memory before it writes them
// into the unfinished output file.
std::string LongHistory(int count)
{
    std::string text = "[";
    for (int day = 0; day < count; ++day)
    {
        const int year = 1950 + day / 336, month = day / 28 % 12 + 1, dayOfMonth = day % 28 + 1;
        text += (day ? ", " : "") + std::string(R"({"date": ")") + std::to_string(month) + "/" +
                std::to_string(dayOfMonth) + "/" + std::to_string(year) + R"(", "time": "07:00:00", "weight": 80.5})";
    }
    return text + "]";
}

std::string ReplacedAll(std::string text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

void SetTimes(const wxString& path, FileTime access, FileTime modification)
{
    ASSERT_TRUE(SetFileTimes(path, access, modification)) << path;
}

TEST(OutputFileNameFor, IsTheInputNameWithCsvInTheOutputFolder)
{
#ifdef _WIN32
    const wxString outputFolder = "C:\\Out";
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\Data\\weight-2023-01-01.json", "C:\\Out\\weight-2023-01-01.csv"},
        {"C:\\Data\\noextension", "C:\\Out\\noextension.csv"},
        {"C:\\Data\\a.b.json", "C:\\Out\\a.b.csv"},
        {"C:\\Data\\name..json", "C:\\Out\\name.csv"},
        {"C:\\Data\\sub\\..\\a.txt", "C:\\Out\\a.csv"},
        {"D:\\my.data\\weight", "C:\\Out\\weight.csv"},
        {"relative.json", "C:\\Out\\relative.csv"},
    };
#else
    const wxString outputFolder = "/out";
    const std::pair<const char*, const char*> cases[] = {
        {"/data/weight-2023-01-01.json", "/out/weight-2023-01-01.csv"},
        {"/data/noextension", "/out/noextension.csv"},
        {"/data/a.b.json", "/out/a.b.csv"},
        {"/data/name..json", "/out/name.csv"},
        {"/data/sub/../a.txt", "/out/a.csv"},
        {"relative.json", "/out/relative.csv"},
    };
#endif
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(ExportFileName::OutputFileNameFor(input, wxFileName::DirName(outputFolder)).GetFullPath(), expected) << input;
}

TEST(ConvertFile, ConvertsTheSampleExportExactly)
{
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

TEST(ConvertFile, ReportsEachFailureWithTheFileConcerned)
{
    ScratchFolder in;
    WriteBytes(in / "broken.json", "[{\"date\": ");
    WriteBytes(in / "null.json", " null ");
    WriteBytes(in / "object.json", "{\"date\": \"01/15/23\"}");
    WriteBytes(in / "number.json", "72.5");
    WriteBytes(in / "string.json", "\"01/15/23\"");
    WriteBytes(in / "nul-byte.json", std::string("[]") + '\0' + "[{\"date\": 1}]");
    WriteBytes(in / "no-weigh-in.json", R"([{"date": "01/15/23"}, {"weight": 80}, 7])");
    WriteBytes(in / "good.json", "[]");
    WriteBytes(in / "no-person.json", R"([{"date": "01/15/23"}, {"date": "01/15/1899", "weight": 80}])");
    WriteBytes(in / "long-text.json", R"([{"date": "01/15/23", "weight": 80, "source": ")" + std::string(70000, 'x') +
                                          "\"}]");
    WriteBytes(in / "long-name.json", "[{\"" + std::string(65537, 'n') + "\": 1}]");
    WriteBytes(in / "long.json", LongHistory(40000));
    const std::string longBroken = LongHistory(40000);
    WriteBytes(in / "long-broken.json", longBroken.substr(0, longBroken.size() - 1) + ", {\"date\": ");
    const wxString out = in / "out.csv";
    const wxString missingFolderOut = in / "gone/out.csv";
    const wxString longOut = in / wxString('x', 300) + ".csv";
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
         {"JSON: parse error at line 1, column 11: syntax error while parsing value - unexpected end of input; "
          "expected '[', '{', or a literal",
          "Failed to load JSON file:\n" + in / "broken.json"}},
        {in / "null.json", out, {"No JSON contents to save:\n" + in / "null.json"}},
        {in / "long-text.json", out,
         {"JSON: a text of 70000 bytes, longer than any weigh-in record holds (at most 65536)",
          "Failed to load JSON file:\n" + in / "long-text.json"}},
        {in / "long-name.json", out,
         {"JSON: a text of 65537 bytes, longer than any weigh-in record holds (at most 65536)",
          "Failed to load JSON file:\n" + in / "long-name.json"}},
        {in / "object.json", out, {"Error - The file holds an object, not a list of weigh-in records:\n" + in / "object.json"}},
        {in / "number.json", out, {"Error - The file holds a number, not a list of weigh-in records:\n" + in / "number.json"}},
        {in / "string.json", out, {"Error - The file holds a string, not a list of weigh-in records:\n" + in / "string.json"}},
        {in / "nul-byte.json", out,
         {"JSON: unexpected NUL byte at byte 3; expected end of input", "Failed to load JSON file:\n" + in / "nul-byte.json"}},
        {in / "no-weigh-in.json", out,
         {"Error - Not one weigh-in could be read: no record has a readable date and a weight:\n" +
          in / "no-weigh-in.json"}},
        // Records with a date and a weight: the error says what left them out.
        {in / "no-person.json", out,
         {"Error - Not one weigh-in could be written: 2 records skipped (1 with no weight, 1 dated before 1900 or "
          "after tomorrow):\n" +
          in / "no-person.json"}},
        {in / "good.json", longOut,
#ifdef _WIN32
         {wxString::FromUTF8(CantOpenMessage(longOut, ERROR_FILENAME_EXCED_RANGE)),
#else
         {"can't open file '" + longOut + "' (error 36: File name too long)",
#endif
          "Error - Failed to open file:\n" + longOut, "Error saving CSV file:\n" + longOut}},
        {in / "good.json", missingFolderOut,
#ifdef _WIN32
         {wxString::FromUTF8(CantOpenMessage(missingFolderOut, ERROR_PATH_NOT_FOUND)),
#else
         {"can't open file '" + missingFolderOut + "' (error 2: No such file or directory)",
#endif
          "Error - Failed to open file:\n" + missingFolderOut, "Error saving CSV file:\n" + missingFolderOut}},
    };
    for (const Case& test : cases)
    {
        const Conversion result = Convert(test.input, test.output);
        EXPECT_FALSE(result.ok) << test.input;
        EXPECT_EQ(result.bytes, "(no file)") << test.input;
        EXPECT_EQ(result.messages, test.messages);
        // The lines of a long input go into the output file while it is
        // read; its failures are the same, with the same messages.
        if (test.input.EndsWith("good.json"))
        {
            const Conversion longResult = Convert(in / "long.json", test.output);
            EXPECT_FALSE(longResult.ok);
            EXPECT_EQ(longResult.bytes, "(no file)");
            EXPECT_EQ(longResult.messages, test.messages);
        }
    }
    const Conversion broken = Convert(in / "long-broken.json", out);
    EXPECT_EQ(broken.bytes, "(no file)");
    ASSERT_EQ(broken.messages.size(), 2u);
    EXPECT_TRUE(broken.messages[0].StartsWith("JSON: parse error at line 1, column ")) << broken.messages[0];
    EXPECT_EQ(broken.messages[1], "Failed to load JSON file:\n" + in / "long-broken.json");
    wxArrayString left;
    EXPECT_EQ(wxDir::GetAllFiles(in.Path(), &left, "*", wxDIR_FILES | wxDIR_HIDDEN), 13u); // the inputs alone
}

// Without replacing, an existing file is left as it is, with nothing said,
// also when the lines of a long input would be written while it is read.
TEST(ConvertFile, ALongInputLeavesAnExistingFileWithoutReplacing)
{
    ScratchFolder folder;
    WriteBytes(folder / "long.json", LongHistory(40000));
    WriteBytes(folder / "out.csv", "theirs");
    LogRecorder log;
    EXPECT_EQ(WeightFileConverter::Convert(folder / "long.json", folder / "out.csv", ConversionOptions{true}, false),
              WeightFileConverter::Outcome::OutputTaken);
    EXPECT_EQ(ReadBytes(folder / "out.csv"), "theirs");
    EXPECT_TRUE(log.Messages().empty());
}

// The conversion reads a file in one pass; its result must be exactly that
// of loading the document and writing it, as the document-based oracle
// (DocumentCsv) does.
TEST(ConvertFile, WritesWhatTheDocumentWriterWrites)
{
    ScratchFolder folder;
    const std::string documents[] = {
        DataBytes("fitbit-export/weight-2023-01-01.json"),
        DataBytes("fitbit-export/weight-2023-01-31.json"),
        R"([{"date": "01/15/23", "date": "01/16/23", "weight": 1}, [{"date": "01/17/23"}], "01/18/23",
            {"nested": {"date": "01/19/23", "more": [[{}]]}, "date": "01/20/23", "time": "23:59:60", "fat": 3},
            {"date": "01/20/23", "time": "24:00:00", "weight": 9}, {}, [], null, 5,
            {"date": "02/29/24", "time": "12:00:00", "bmi": 1e300}])",
        // A repeated member takes its last value, whatever the types.
        R"([{"date": "01/21/23", "weight": 1, "date": 7}, {"date": "01/22/23", "weight": 1, "weight": "2"},
            {"date": "01/23/23", "weight": 1, "weight": [2]}, {"date": "01/24/23", "weight": "1", "weight": 3},
            {"date": {"date": "01/25/23"}, "weight": 4}, {"date": 5, "date": "01/26/23", "weight": 5},
            {"date": "01/27/23", "time": "08:00:00", "time": null, "weight": 6},
            {"date": "01/28/23", "time": true, "time": "09:30", "weight": -7, "weight": 7, "bmi": {"bmi": 1},
             "fat": 2, "fat": false}, {"date": "01/29/23", "weight": 18446744073709551615, "fat": -3}])",
        LongHistory(40000),
        // Records read a window at a time, with what looks like the end of
        // a record inside texts and nested lists.
        ReplacedAll(LongHistory(40000), "80.5}", R"(80.5, "n": "}, {", "l": [{"a": 1}, {"b": 2}]})"),
        "[]",
    };
    for (const std::string& text : documents)
    {
        WriteBytes(folder / "in.json", text);
        for (const bool includeTime : {false, true})
        {
            nlohmann::ordered_json document;
            ASSERT_TRUE(DocumentJson::LoadFile(folder / "in.json", document));
            const Conversion streamed = Convert(folder / "in.json", folder / "streamed.csv", includeTime);
            EXPECT_TRUE(streamed.ok);
            EXPECT_EQ(streamed.bytes, DocumentCsv::File(document, ConversionOptions{includeTime})) << text.substr(0, 80);
        }
    }
}

TEST(ConvertFile, KeepsTheInputTimeOnlyWhenAsked)
{
    ScratchFolder folder;
    const wxString input = folder / "in.json";
    WriteBytes(input, "[]");
    const FileTime inputTime = {1588682096, kFineNanoseconds}; // 2020-05-05, below the second
    SetTimes(input, {1500000000, 0}, inputTime);

    ASSERT_TRUE(Convert(input, folder / "kept.csv", false, true).ok);
    EXPECT_TRUE(ModificationTimeOf(folder / "kept.csv") == inputTime);
    // The access time is the output's own (from its writing), not a copy.
    EXPECT_GT(AccessTimeOf(folder / "kept.csv").seconds, std::time(nullptr) - 600);

    ASSERT_TRUE(Convert(input, folder / "fresh.csv", false, false).ok);
    EXPECT_GT(ModificationTimeOf(folder / "fresh.csv").seconds, std::time(nullptr) - 600);
}

// One warning line per file, naming it, says what was left out or changed;
// the file is still converted.
TEST(ConvertFile, SaysInOneWarningWhatWasLeftOutOrChanged)
{
    struct Case
    {
        const char* json;
        bool includeTime;
        const char* remarks; // after "<input>: "; nullptr: no warning
    };
    const Case cases[] = {
        {R"([{"date": "01/15/23", "weight": 80}, {"date": "01/15/23", "weight": 81}])", false, nullptr},
        {R"([{"date": "01/15/23", "time": "07:00:00", "weight": 80}, {"date": "01/15/23", "time": "08:00", "weight": 81}])",
         true, nullptr},
        {R"([{"date": "01/15/23", "weight": 80}, {"date": "13/01/23", "weight": 80}])", false,
         "1 record skipped (no readable date)."},
        {R"([{"date": "01/15/23", "weight": 0}, {"date": "01/15/23", "weight": 80}])", false,
         "1 record skipped (no weight)."},
        {R"([{"date": "01/15/23", "weight": 80}, {"weight": 80}, "01/16/23", {"date": "01/16/23"},
             {"date": "01/17/23", "weight": "80"}])",
         false, "4 records skipped (2 with no readable date, 2 with no weight)."},
        {R"([{"date": "01/15/23", "weight": 80}, {"date": "01/16/23", "time": "25:00", "weight": 80},
             {"date": "01/17/23", "time": "07:00:00", "weight": 80}, {"date": "1/17/2023", "time": "7:00", "weight": 81},
             {"date": "01/18/23"}])",
         true,
         "1 record skipped (no weight), 2 times missing or unreadable (written at 00:00:00), 1 record dropped (same "
         "date and time as an earlier one)."},
        // Values no person has; the largest that are possible are kept.
        {R"([{"date": "01/15/23", "weight": 1e300}, {"date": "01/16/23", "weight": 80, "bmi": -5},
             {"date": "01/17/23", "weight": 80, "fat": 1e20}, {"date": "01/18/23", "weight": 80, "fat": 100},
             {"date": "01/19/23", "weight": 80, "bmi": 251}, {"date": "01/20/23", "weight": 1500.006},
             {"date": "01/21/23", "weight": 1500, "bmi": 250, "fat": 99.9}])",
         false, "6 records skipped (a weight, BMI or body fat no person has)."},
        // Dates no weigh-in has: the years 1001 and 9214 of a broken export.
        {R"([{"date": "01/15/23", "weight": 80}, {"date": "01/01/1001", "weight": 80},
             {"date": "09/20/9214", "weight": 80}])",
         false, "2 records skipped (dated before 1900 or after tomorrow)."},
        {R"([{"date": "01/15/23", "weight": -80}, {"weight": 80}, {"date": "01/16/23", "weight": 80, "fat": -1},
             {"date": "01/17/23", "weight": 80}])",
         false, "3 records skipped (1 with no readable date, 1 with no weight, 1 with a weight, BMI or body fat no "
                "person has)."},
    };
    ScratchFolder folder;
    const wxString input = folder / "weight.json";
    for (const Case& test : cases)
    {
        WriteBytes(input, test.json);
        const Conversion result = Convert(input, folder / "out.csv", test.includeTime);
        EXPECT_TRUE(result.ok) << test.json;
        const std::vector<wxString> expected =
            test.remarks ? std::vector<wxString>{input + ": " + test.remarks} : std::vector<wxString>{};
        EXPECT_EQ(result.messages, expected) << test.json;
    }
}

// Spaces between records, however many, are read past by both readers:
// a text that looks like the end of a record hands the file to the
// library parser, which must take what the fast reader would.
TEST(ConvertFile, ReadsRecordsApartByAnyRunOfSpaces)
{
    const std::string first = R"({"date": "01/15/23", "weight": 80})";
    const std::string second = R"({"date": "01/16/23", "weight": 81, "x": "},{"})";
    // A record over 1 MB, more than the fast reader takes at once.
    std::string large = R"({"date": "01/16/23", "weight": 81, "list": [)";
    while (large.size() < 1200000)
        large += "0, ";
    large += "0]}";
    const std::string lines = "Body\r\nDate,Weight,BMI,Fat\r\n2023-01-15,80.00,0.00,0.00\r\n"
                              "2023-01-16,81.00,0.00,0.00\r\n";
    const std::string texts[] = {
        "[" + first + "," + std::string(600000, ' ') + second + "]",
        "[" + first + ",\n" + std::string(600000, '\t') + "\r\n" + large + "]",
        "[" + first + "," + std::string(600000, ' ') + large + std::string(600000, '\n') + "]",
    };
    ScratchFolder folder;
    for (const std::string& text : texts)
    {
        WriteBytes(folder / "weight.json", text);
        const Conversion result = Convert(folder / "weight.json", folder / "out.csv");
        EXPECT_TRUE(result.ok) << text.substr(0, 60);
        EXPECT_EQ(result.bytes, "\xEF\xBB\xBF" + lines) << text.substr(0, 60);
        EXPECT_TRUE(result.messages.empty()) << result.messages.front();
    }
}

// A file of many empty records (no text or number among them for far
// longer than a record) is taken by the fast reader; one that it hands to
// the library parser, for a text that looks like the end of a record
// where a window ends, is taken there too, to the same lines and counts.
TEST(ConvertFile, TakesAnyNumberOfEmptyRecordsAfterTheHandOver)
{
    std::string text = R"([{"date": "01/15/23", "weight": 80},)";
    int empty = 0;
    for (; text.size() < 250 * 1024; ++empty)
        text += "{},";
    text += R"({"date": "01/16/23", "weight": 81, "x": ")" + std::string(20 * 1024, 'a') + R"(},{"})";
    for (int i = 0; i < 250000; ++i, ++empty)
        text += ",{}";
    text += "]";
    ScratchFolder folder;
    const wxString input = folder / "weight.json";
    WriteBytes(input, text);
    const Conversion result = Convert(input, folder / "out.csv");
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.bytes, "\xEF\xBB\xBF"
                            "Body\r\nDate,Weight,BMI,Fat\r\n2023-01-15,80.00,0.00,0.00\r\n2023-01-16,81.00,0.00,0.00\r\n");
    EXPECT_EQ(result.messages,
              std::vector<wxString>{input + wxString::Format(": %d records skipped (no readable date).", empty)});
}

// What a FIT file cannot hold is named with its range: a weight of
// 0.005 lb is 0.01 lb written, but 0.00 kg; a file of weigh-ins from 1997
// alone is refused for FIT's dates, not for records without a date.
TEST(ConvertFile, NamesWhatAFitFileCannotHold)
{
    ScratchFolder folder;
    ConversionOptions options;
    options.format = OutputFormat::Fit;
    const struct
    {
        const char* json;
        bool converted;
        const char* message; // after the file's name, or before it for an error
    } cases[] = {
        {R"([{"date": "01/15/23", "weight": 0.005}, {"date": "01/16/23", "weight": 80}])", true,
         ": 1 record skipped (a weight a FIT file cannot hold: 0.01 to 655.33 kg)."},
        {R"([{"date": "06/15/1997", "weight": 80}])", false,
         "Error - Not one weigh-in could be written: 1 record skipped (a date a FIT file cannot hold: before "
         "mid-1998, or unknown to this computer):\n"},
    };
    const wxString input = folder / "weight.json";
    for (const auto& test : cases)
    {
        WriteBytes(input, test.json);
        LogRecorder log;
        const bool converted = WeightFileConverter::Convert(input, folder / "out.fit", options, true) ==
                               WeightFileConverter::Outcome::Converted;
        EXPECT_EQ(converted, test.converted) << test.json;
        const wxString expected = test.converted ? input + test.message : test.message + input;
        EXPECT_EQ(log.Messages(), std::vector<wxString>{expected}) << test.json;
    }
}

TEST(ConvertFile, AnEmptyListGivesTheHeaderLines)
{
    ScratchFolder folder;
    WriteBytes(folder / "in.json", " [ ] ");
    const Conversion result = Convert(folder / "in.json", folder / "out.csv");
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.bytes, CsvBytes({}));
    EXPECT_TRUE(result.messages.empty());
}

#ifdef __GLIBC__
} // namespace

// The file system refuses the times of a file that it lets be read (as a
// network share may): this definition takes the place of the C library's
// in this test program, and fails the next stat of one path once.
namespace
{
std::string g_statFailsFor;
}

extern "C" int stat64(const char* __restrict path, struct stat64* __restrict status) __THROW
{
    using Stat = int (*)(const char*, struct stat64*);
    static const Stat real = reinterpret_cast<Stat>(dlsym(RTLD_NEXT, "stat64"));
    if (!g_statFailsFor.empty() && g_statFailsFor == path)
    {
        g_statFailsFor.clear();
        errno = EIO;
        return -1;
    }
    return real(path, status);
}

namespace
{
TEST(ConvertFile, SaysWhenTheInputTimeCannotBeKept)
{
    ScratchFolder folder;
    const wxString input = folder / "in.json";
    WriteBytes(input, R"([{"date": "01/15/23", "weight": 80}])");
    SetTimes(input, {1500000000, 0}, {1588682096, 0});
    g_statFailsFor = input.fn_str();
    const Conversion result = Convert(input, folder / "out.csv", false, true);
    EXPECT_TRUE(g_statFailsFor.empty()) << "the time was not read through stat64";
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.messages, std::vector<wxString>{input + ": its modification time could not be read; the CSV "
                                                             "file has the time it was written."});
    EXPECT_GT(ModificationTimeOf(folder / "out.csv").seconds, std::time(nullptr) - 600);
}
#endif

TEST(FileModTime, SetsTheModificationTimeAndLeavesTheAccessTime)
{
    ScratchFolder folder;
    WriteBytes(folder / "source", "");
    WriteBytes(folder / "target", "");
    const FileTime sourceTime = {1588682096, kFineNanoseconds};
    const FileTime targetAccess = {1600000000, kFineNanoseconds};
    SetTimes(folder / "source", {1500000000, 0}, sourceTime);
    SetTimes(folder / "target", targetAccess, {1700000000, 0});

    FileModTime time;
    ASSERT_TRUE(time.Read(folder / "source"));
    EXPECT_TRUE(time.ApplyTo(folder / "target"));
    EXPECT_TRUE(ModificationTimeOf(folder / "target") == sourceTime);
    EXPECT_TRUE(AccessTimeOf(folder / "target") == targetAccess);
}

TEST(FileModTime, AnUnreadableTimeSetsNothingAndSaysNothing)
{
    ScratchFolder folder;
    WriteBytes(folder / "target", "");
    SetTimes(folder / "target", {1600000000, 0}, {1700000000, 0});
    LogRecorder log;
    FileModTime time;
    EXPECT_FALSE(time.Read(folder / "missing"));
    EXPECT_FALSE(time.ApplyTo(folder / "target"));
    EXPECT_EQ(ModificationTimeOf(folder / "target").seconds, 1700000000);
    EXPECT_TRUE(log.Messages().empty());
}
} // namespace

// The CSV files the programs write (WeightFileConverter::Convert, as
// EXECUTE and quillory-cli run it): the record rules, byte for byte, the
// same from the document-based oracle, and the file's permissions and
// failures.

#include "ChildProcess.h"
#include "DocumentCsv.h"
#include "LogRecorder.h"
#include "TestFiles.h"
#include "TestLocale.h"
#include "WeightFileConverter.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include "WindowsTestSupport.h"
#endif

using nlohmann::ordered_json;

namespace
{
using Outcome = WeightFileConverter::Outcome;

// Four records chosen so that the two modes differ. Without times, the 19:02 record is dropped as
// the second of 15 January, leaving two lines; with times it stays, giving three. The third has a
// one-digit month and no time, BMI or fat. The last has no date and appears in neither output.
const char kWorkedExample[] = R"([
    {"date": "01/15/23", "time": "07:30:12", "weight": 180.4, "bmi": 25.87, "fat": 21.5},
    {"date": "01/15/23", "time": "19:02:00", "weight": 181, "bmi": 25.9},
    {"date": "1/16/23", "weight": 179.95},
    {"time": "08:00:00", "weight": 1}
])";

struct Saved
{
    // What Convert returned, kept beside the bytes and messages so that a test can check all three
    // after the input is gone.
    Outcome outcome;
    std::string bytes; // "(no file)" when none was written
    std::vector<wxString> messages;
};

// Converts `json` from an input file of its own into `path`, replacing
// what is there.
Saved SaveAs(const wxString& path, const std::string& json, bool includeTime = false)
{
    // The input gets a separate folder so that a listing of the output folder shows only what the
    // conversion left there.
    ScratchFolder in;
    WriteBytes(in / "in.json", json);
    // It has to exist before Convert runs, because the messages are read from it afterwards.
    LogRecorder log;
    Saved saved{WeightFileConverter::Convert(in / "in.json", path, ConversionOptions{includeTime}, true), "(no file)",
                {}};
    // A conversion that fails over an existing file gives that file's old bytes here, so "(no
    // file)" is to be expected only where the path was free before.
    if (FileExists(path))
        saved.bytes = ReadBytes(path);
    saved.messages = log.Messages();
    return saved;
}

Saved Save(const std::string& json, bool includeTime)
{
    // A new folder for each call means no earlier output can be mistaken for this one. The result
    // holds the bytes themselves, read before this folder goes out of scope.
    ScratchFolder out;
    return SaveAs(out / "out.csv", json, includeTime);
}

// The CSV of a list that converts; the document-based oracle must write
// the same bytes. Warnings of records left out are the converter's own
// tests' concern.
std::string CsvOf(const char* json, bool includeTime = false)
{
    const Saved saved = Save(json, includeTime);
    // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns a
    // value. The JSON text is printed to tell which input failed.
    EXPECT_EQ(saved.outcome, Outcome::Converted) << json;
    // The oracle gets the same options as the converter. The parse throws on malformed JSON, so
    // callers must pass a well-formed document.
    EXPECT_EQ(saved.bytes, DocumentCsv::File(ordered_json::parse(json), ConversionOptions{includeTime})) << json;
    return saved.bytes;
}

TEST(CsvWriter, WritesTheWorkedExampleByteForByte)
{
    EXPECT_EQ(CsvOf(kWorkedExample, false), CsvBytes({"2023-01-15,180.40,25.87,21.50", "2023-01-16,179.95,0.00,0.00"}));
    // With times the key is the second and not the day, so both records of 15 January are written.
    // The record of 16 January has no time and gets 00:00:00.
    EXPECT_EQ(CsvOf(kWorkedExample, true), CsvBytes({"2023-01-15 07:30:12,180.40,25.87,21.50",
                                                     "2023-01-15 19:02:00,181.00,25.90,0.00",
                                                     "2023-01-16 00:00:00,179.95,0.00,0.00"}));
}

// An empty list is an empty history: the header lines. A list of records
// of which not one is a weigh-in is an error, and nothing is written.
TEST(CsvWriter, WritesOnlyTheHeaderForAnEmptyListAndNothingWhenNoRecordIsUsable)
{
    const std::string headerOnly = CsvBytes({});
    // Pins the length of the helper's own header, 30 bytes, so that a wrong or empty CsvBytes
    // result cannot serve as the expected value unnoticed.
    EXPECT_EQ(headerOnly.size(), 3u + 6u + 21u);
    const Saved empty = Save("[]", false);
    EXPECT_EQ(empty.outcome, Outcome::Converted);
    EXPECT_EQ(empty.bytes, headerOnly);
    EXPECT_TRUE(empty.messages.empty());
    // Each element fails for its own reason: no date, 29 February in a year that is not a leap
    // year, a date that is a number or an array, elements that are not objects, a member name in
    // the wrong case, no weight, and a weight of zero.
    const Saved unusable = Save(R"([{"weight": 80}, {"date": "02/29/23", "weight": 80}, {"date": 12, "weight": 80},
                        {"date": ["01/15/23"], "weight": 80}, "01/15/23", 7, null, [{"date": "01/15/23"}],
                        {"Date": "01/15/23", "weight": 80}, {"date": "01/15/23"}, {"date": "01/15/23", "weight": 0}])",
                                false);
    EXPECT_EQ(unusable.outcome, Outcome::Failed);
    EXPECT_EQ(unusable.bytes, "(no file)");
}

// Runs a table of small lists through CsvOf, so each case is checked against the expected bytes
// written here and also against the oracle.
TEST(CsvWriter, AppliesTheRecordRules)
{
    struct Case
    {
        const char* name;
        const char* json;
        // Also decides what counts as a duplicate: the same day when false, the same second when
        // true.
        bool includeTime;
        std::string expected;
    };
    // Some rows rest on more than one rule. The time "25:00:00" becomes midnight, so the next
    // record of that day, whose time is the number 7, falls on the same second and is dropped. A
    // weight of 0.004 rounds to 0.00 and is no weigh-in, while 0.005 rounds to 0.01 and is kept.
    // The year 99 means 2099, a future date, so that record is left out. The line for 2000 follows
    // the one for 2023 because the output keeps array order and is not sorted.
    const Case cases[] = {
        {"first of a day in array order, even if later in the day",
         R"([{"date": "01/15/23", "time": "19:00:00", "weight": 2}, {"date": "01/15/23", "time": "07:00:00", "weight": 1}])",
         false, CsvBytes({"2023-01-15,2.00,0.00,0.00"})},
        {"both of a day with times, in array order",
         R"([{"date": "01/15/23", "time": "19:00:00", "weight": 2}, {"date": "01/15/23", "time": "07:00:00", "weight": 1}])",
         true, CsvBytes({"2023-01-15 19:00:00,2.00,0.00,0.00", "2023-01-15 07:00:00,1.00,0.00,0.00"})},
        {"same second written once",
         R"([{"date": "1/15/23", "time": "7:00:00", "weight": 1}, {"date": "01/15/2023", "time": "07:00:00", "weight": 2}])",
         true, CsvBytes({"2023-01-15 07:00:00,1.00,0.00,0.00"})},
        {"no time or an unreadable time is midnight",
         R"([{"date": "01/15/23", "weight": 1}, {"date": "01/16/23", "time": "25:00:00", "weight": 2},
             {"date": "01/16/23", "time": 7, "weight": 3}])",
         true, CsvBytes({"2023-01-15 00:00:00,1.00,0.00,0.00", "2023-01-16 00:00:00,2.00,0.00,0.00"})},
        {"a time without seconds is at :00",
         R"([{"date": "01/15/23", "time": "07:30", "weight": 1}, {"date": "01/15/23", "time": "7:30:00", "weight": 2}])",
         true, CsvBytes({"2023-01-15 07:30:00,1.00,0.00,0.00"})},
        {"BMI and fat that are not numbers count as 0",
         R"([{"date": "01/15/23", "weight": 72.5, "bmi": true, "fat": null}])", false,
         CsvBytes({"2023-01-15,72.50,0.00,0.00"})},
        {"a weight missing, not a number, or not above 0.00 is no weigh-in, and leaves the day free",
         R"([{"date": "01/15/23", "weight": null}, {"date": "01/15/23", "weight": "180.4"},
             {"date": "01/15/23", "weight": true}, {"date": "01/15/23", "weight": [1]}, {"date": "01/15/23"},
             {"date": "01/15/23", "weight": 0}, {"date": "01/15/23", "weight": -80}, {"date": "01/15/23", "weight": 0.004},
             {"date": "01/15/23", "weight": {"value": 80}}, {"date": "01/15/23", "weight": 80.5}])",
         false, CsvBytes({"2023-01-15,80.50,0.00,0.00"})},
        {"signs, rounding, integers and float noise",
         R"([{"date": "01/15/23", "weight": 0.005, "bmi": 249, "fat": 0},
             {"date": "01/16/23", "weight": 1234.567, "bmi": -0.0, "fat": 26.600000381469727}])",
         false, CsvBytes({"2023-01-15,0.01,249.00,0.00", "2023-01-16,1234.57,0.00,26.60"})},
        {"values no person has are no weigh-in, and leave the day free",
         R"([{"date": "01/15/23", "weight": 80, "bmi": 18446744073709551615}, {"date": "01/15/23", "weight": 80, "fat": -1},
             {"date": "01/15/23", "weight": 1e300}, {"date": "01/15/23", "weight": 80.5}])",
         false, CsvBytes({"2023-01-15,80.50,0.00,0.00"})},
        {"four-digit and two-digit years, which are 2000 to 2099; a date after tomorrow is no weigh-in",
         R"([{"date": "01/15/2023", "weight": 1}, {"date": "01/15/00", "weight": 1}, {"date": "12/31/99", "weight": 1}])",
         false, CsvBytes({"2023-01-15,1.00,0.00,0.00", "2000-01-15,1.00,0.00,0.00"})},
        {"a repeated member takes its last value",
         R"([{"date": "01/15/23", "weight": 1, "weight": 2}])", false, CsvBytes({"2023-01-15,2.00,0.00,0.00"})},
        {"other members, nested values and non-ASCII text are ignored",
         R"([{"logId": 1, "source": "Aria é", "extra": {"date": "02/02/22"}, "date": "01/15/23", "weight": 1}])",
         false, CsvBytes({"2023-01-15,1.00,0.00,0.00"})},
    };
    // A failing case does not stop the loop, and its name is printed with the difference.
    for (const Case& test : cases)
        EXPECT_EQ(CsvOf(test.json, test.includeTime), test.expected) << test.name;
}

TEST(CsvWriter, WritesNothingForADocumentThatIsNotAList)
{
    // All of these are valid JSON, so the failure comes from the top-level type and not from a
    // syntax error. The object even holds a usable date.
    for (const char* json : {R"({"date": "01/15/23"})", "\"text\"", "42", "true", "null"})
    {
        const Saved saved = Save(json, false);
        EXPECT_EQ(saved.outcome, Outcome::Failed) << json;
        EXPECT_EQ(saved.bytes, "(no file)") << json;
        // Only asks that something was reported; the wording is left open.
        EXPECT_FALSE(saved.messages.empty()) << json;
    }
}

TEST(CsvWriter, WritesAFullStopUnderAGermanProcessLocale)
{
    // Stays in force to the end of the test, so it covers the conversion below.
    ScopedProcessLocale german(kGermanLocale);
    char text[16];
    // Probes the locale first: printf takes its decimal sign from it. If this gave "1.5", the
    // check below would pass without proving anything, so the test stops here.
    std::snprintf(text, sizeof text, "%.1f", 1.5);
    ASSERT_STREQ(text, "1,5") << "the locale is not in force";
    // A comma in a number would also split it into two columns, as in 180,40.
    EXPECT_EQ(CsvOf(kWorkedExample), CsvBytes({"2023-01-15,180.40,25.87,21.50", "2023-01-16,179.95,0.00,0.00"}));
}

// Windows files have no permission bits: their access rights come from the
// folder, as those of the new file do. Elsewhere the read, write and execute
// bits are kept, and set-user-ID, set-group-ID and sticky bits are not
// given to a file this program wrote.
TEST(CsvWriter, ReplacesAnExistingFileAndKeepsItsPermissionBits)
{
    // Pairs of octal modes, before and after. For example 04755 loses its set-user-ID bit and
    // becomes 0755, while 0640 stays as it is.
    const std::pair<unsigned, unsigned> modes[] = {{0640, 0640}, {0755, 0755}, {04755, 0755}, {06775, 0775},
                                                   {01666, 0666}};
    for (const auto& [before, after] : modes)
    {
        ScratchFolder out;
        const wxString path = out / "out.csv";
        WriteBytes(path, "old");
#ifndef _WIN32
        // Set with chmod after the file is written, because the mode of a newly created file is
        // cut down by the umask and chmod's is not.
        chmod(path.fn_str(), before);
#endif
        EXPECT_EQ(SaveAs(path, "[]").outcome, Outcome::Converted);
        EXPECT_EQ(ReadBytes(path), CsvBytes({}));
#ifndef _WIN32
        // The mask keeps the permission bits and the three special bits and drops the file type,
        // which st_mode also holds.
        EXPECT_EQ(StatOf(path).st_mode & 07777, after) << std::oct << before;
#else
        (void)before;
        (void)after;
#endif
        // The output must be the only entry, so a temporary file left behind would fail here.
        EXPECT_EQ(ListFolder(out.Path()), "out.csv\n");
    }
}

#ifndef _WIN32
TEST(CsvWriter, GivesANewFileTheUsualPermissions)
{
    ScratchFolder out;
    // The umask belongs to the whole process, so it is fixed for this one conversion and put back
    // straight after. With 022 the usual 0666 becomes 0644, whatever the environment had set.
    const mode_t previous = umask(022);
    EXPECT_EQ(SaveAs(out / "new.csv", "[]").outcome, Outcome::Converted);
    umask(previous);
    EXPECT_EQ(StatOf(out / "new.csv").st_mode & 07777, 0644u);
}
#endif

TEST(CsvWriter, ReportsAnOutputThatCannotBeOpened)
{
    ScratchFolder out;
    // The folder "gone" is never created, so the open fails because the path is missing and not
    // because of permissions.
    const wxString path = out / "gone/out.csv";
    const Saved saved = SaveAs(path, "[]");
    EXPECT_EQ(saved.outcome, Outcome::Failed);
#ifdef _WIN32
    const std::vector<wxString> expected = {wxString::FromUTF8(CantOpenMessage(path, ERROR_PATH_NOT_FOUND)),
                                            "Error - Failed to open file:\n" + path, "Error saving CSV file:\n" + path};
#else
    const std::vector<wxString> expected = {"can't open file '" + path + "' (error 2: No such file or directory)",
                                            "Error - Failed to open file:\n" + path, "Error saving CSV file:\n" + path};
#endif
    // Comparing the whole list fixes the order too, the system's error first and the general ones
    // after it, and an extra message fails the test.
    EXPECT_EQ(saved.messages, expected);
}

// Saves an empty list as `path`; the result and the messages after a "|".
std::string SaveAndLog(const wxString& path)
{
    // Input and recorder are made inside this function, so it also works when it is called in a
    // child process. Its result is a single string, which is all the caller needs to get back.
    ScratchFolder in;
    WriteBytes(in / "in.json", "[]");
    LogRecorder log;
    const bool done = WeightFileConverter::Convert(in / "in.json", path, ConversionOptions{}, true) == Outcome::Converted;
    return std::string(done ? "true" : "false") + log.Joined();
}

#ifndef _WIN32
TEST(CsvWriter, LeavesAReadOnlyFileAlone)
{
    ScratchFolder out;
    // The folder is open to everybody, so an unprivileged process could create or rename files in
    // it. The refusal must then come from the mode of the file itself.
    chmod(out.Path().fn_str(), 0777);
    const wxString path = out / "out.csv";
    WriteBytes(path, "precious");
    // Only after the content is written, since the mode would otherwise stop an ordinary user from
    // writing it.
    chmod(path.fn_str(), 0444);
    ChildLimits limits;
    // Root may write to a file whatever its mode bits say, so the conversion would succeed if it
    // ran with those rights.
    limits.unprivileged = true;
    const std::string outcome = RunInChild([&] { return SaveAndLog(path); }, limits);
    EXPECT_EQ(outcome, "false|can't open file '" + path.utf8_string() +
                           "' (error 13: Permission denied)|Error - Failed to open file:\n" + path.utf8_string() +
                           "|Error saving CSV file:\n" + path.utf8_string());
    // The message alone would not show that the file was left as it was, so content and folder are
    // checked as well.
    EXPECT_EQ(ReadBytes(path), "precious");
    EXPECT_EQ(ListFolder(out.Path()), "out.csv\n");
}
#else
TEST(CsvWriter, LeavesAReadOnlyFileAlone)
{
    ScratchFolder out;
    QUILLORY_SKIP_UNLESS_READ_ONLY_HONOURED(out.Path());
    const wxString path = out / "out.csv";
    WriteBytes(path, "precious");
    // Set after the content is written, because Windows refuses to open a file with this attribute
    // for writing.
    SetFileAttributesW(path.wc_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_EQ(SaveAndLog(path),
              "false|" + CantOpenMessage(path, ERROR_ACCESS_DENIED) + "|Error - Failed to open file:\n" + path.utf8_string() +
                  "|Error saving CSV file:\n" + path.utf8_string());
    EXPECT_EQ(ReadBytes(path), "precious");
    EXPECT_EQ(ListFolder(out.Path()), "out.csv\n");
}

// Another program has the output open and lets nobody write it: it is not
// replaced behind that program's back, and no temporary file is left.
TEST(CsvWriter, LeavesAFileHeldOpenWithoutWriteSharingAlone)
{
    ScratchFolder out;
    const wxString path = out / "out.csv";
    WriteBytes(path, "precious");
    // Others may open the file for reading while this handle is open, but a request to write or
    // delete gets a sharing violation.
    HeldFile held(path, FILE_SHARE_READ);
    // Without the open handle the conversion would meet no obstacle, so the test stops here if it
    // could not be had.
    ASSERT_TRUE(held.IsOpen());
    EXPECT_EQ(SaveAndLog(path), "false|" + CantOpenMessage(path, ERROR_SHARING_VIOLATION) +
                                    "|Error - Failed to open file:\n" + path.utf8_string() +
                                    "|Error saving CSV file:\n" + path.utf8_string());
    // Let go only after the conversion, which has to run while the file is held.
    held.Release();
    EXPECT_EQ(ReadBytes(path), "precious");
    EXPECT_EQ(ListFolder(out.Path()), "out.csv\n");
}
#endif
} // namespace

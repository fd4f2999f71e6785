#include "ChildProcess.h"
#include "DocumentJson.h"
#include "LogRecorder.h"
#include "JsonLexerBound.h"
#include "TestFiles.h"
#include "orvwxJSON.h"

#include <gtest/gtest.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>

#ifdef _WIN32
#include "WindowsTestSupport.h"
#endif

using nlohmann::ordered_json;

namespace
{
// Loads `bytes` from a file; the document and the messages logged.
struct Loaded
{
    bool ok;
    ordered_json document;
    std::vector<wxString> messages;
};

Loaded LoadBytes(const std::string& bytes)
{
    ScratchFolder folder;
    WriteBytes(folder / "in.json", bytes);
    LogRecorder log;
    Loaded loaded{false, "untouched", {}};
    loaded.ok = DocumentJson::LoadFile(folder / "in.json", loaded.document);
    loaded.messages = log.Messages();
    return loaded;
}

std::string Nested(int depth)
{
    return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
}

TEST(ParseJSONFromFile, LoadsAnyValueWithoutJudgingItsType)
{
    struct Case
    {
        std::string bytes;
        const char* expectedDump;
    };
    const Case cases[] = {
        {"[]", "[]"},
        {"{\"b\": 1, \"a\": 2}", "{\"b\":1,\"a\":2}"}, // members keep file order
        {"72.5", "72.5"},
        {"null", "null"},
        {"\xEF\xBB\xBF[1]", "[1]"},     // byte-order mark skipped
        {"[1,\r\n2\r\n]\r\n", "[1,2]"}, // line ends are whitespace
        {Nested(orvJSON::kMaxNestingDepth), nullptr},
    };
    for (const Case& test : cases)
    {
        const Loaded loaded = LoadBytes(test.bytes);
        EXPECT_TRUE(loaded.ok) << test.bytes;
        EXPECT_TRUE(loaded.messages.empty()) << test.bytes;
        if (test.expectedDump)
        {
            EXPECT_EQ(loaded.document.dump(), test.expectedDump);
        }
    }
}

TEST(ParseJSONFromFile, ReportsTheLibraryMessageWithoutItsIdentifier)
{
    struct Case
    {
        std::string bytes;
        const char* message;
    };
    const Case cases[] = {
        {"", "JSON: parse error at line 1, column 1: syntax error while parsing value - unexpected end of input; "
             "expected '[', '{', or a literal"},
        {"  \n ", "JSON: parse error at line 2, column 2: syntax error while parsing value - unexpected end of "
                  "input; expected '[', '{', or a literal"},
        {"[][]", "JSON: parse error at line 1, column 3: syntax error while parsing value - unexpected '['; "
                 "expected end of input"},
        {"{\"a\":\n  1,\n  x}", "JSON: parse error at line 3, column 3: syntax error while parsing object key - "
                               "invalid literal; last read: '1,<U+000A>  x'; expected string literal"},
        {"[1,2", "JSON: parse error at line 1, column 5: syntax error while parsing array - unexpected end of "
                 "input; expected ']'"},
        // The quoted input holds a byte that is not UTF-8.
        {"[\"\xff\"]", "JSON: parse error at line 1, column 3: syntax error while parsing value - invalid string: "
                       "ill-formed UTF-8 byte; last read: '\"\\377'"},
        // Thrown as out_of_range, not as a parse error.
        {"[1e400]", "JSON: number overflow parsing '1e400'"},
        {Nested(orvJSON::kMaxNestingDepth + 1), "JSON: arrays and objects nested deeper than 512 levels"},
        {"[{\"a\":" + Nested(600) + "}]", "JSON: arrays and objects nested deeper than 512 levels"},
    };
    for (const Case& test : cases)
    {
        const Loaded loaded = LoadBytes(test.bytes);
        EXPECT_FALSE(loaded.ok) << test.message;
        EXPECT_EQ(loaded.document, "untouched") << "a failed load must leave the target as it was";
        EXPECT_EQ(loaded.messages, std::vector<wxString>{wxString::FromUTF8(test.message)});
    }
}

TEST(ParseJSONFromFile, ReportsAMissingFileWithItsFullPath)
{
    ScratchFolder folder;
    const wxString path = folder / "missing.json";
    LogRecorder log;
    ordered_json document;
    EXPECT_FALSE(DocumentJson::LoadFile(path, document));
    EXPECT_EQ(log.Messages(), std::vector<wxString>{"Error - File not found:\n" + path});
    EXPECT_TRUE(document.is_null());
}

#ifndef _WIN32
TEST(ParseJSONFromFile, ReportsAFileThatCannotBeOpened)
{
    ScratchFolder folder;
    const wxString path = folder / "secret.json";
    WriteBytes(path, "[]");
    chmod(path.fn_str(), 0);
    ChildLimits limits;
    limits.unprivileged = true;
    const std::string outcome = RunInChild(
        [&] {
            LogRecorder log;
            ordered_json document;
            const bool done = DocumentJson::LoadFile(path, document);
            return std::string(done ? "true" : "false") + log.Joined();
        },
        limits);
    // The toolkit's own message with the system's reason comes first.
    const std::string expected = "false|can't open file '" + path.utf8_string() +
                                 "' (error 13: Permission denied)|Error - Failed to open file:\n" + path.utf8_string();
    EXPECT_EQ(outcome, expected);
}
#else
// Another program holds the file open and lets nobody else open it.
TEST(ParseJSONFromFile, ReportsAFileThatCannotBeOpened)
{
    ScratchFolder folder;
    const wxString path = folder / "locked.json";
    WriteBytes(path, "[]");
    HeldFile held(path, 0);
    ASSERT_TRUE(held.IsOpen());
    LogRecorder log;
    ordered_json document;
    EXPECT_FALSE(DocumentJson::LoadFile(path, document));
    // The toolkit's own message with the system's reason comes first.
    const std::vector<wxString> expected = {wxString::FromUTF8(CantOpenMessage(path, ERROR_SHARING_VIOLATION)),
                                            "Error - Failed to open file:\n" + path};
    EXPECT_EQ(log.Messages(), expected);
}
#endif

#ifndef _WIN32
// A name that is no file is reported as what it is and never opened (in a
// child with a time limit: opening a pipe to read would wait for a writer).
TEST(ParseJSONFromFile, ReportsWhatIsNotAFile)
{
    ScratchFolder folder;
    ASSERT_TRUE(MakeSpecialFile(folder / "pipe.json", 'p'));
    ASSERT_TRUE(MakeSpecialFile(folder / "socket.json", 's'));
    const wxString tooLong = folder / wxString('x', 300) + ".json";
    const std::pair<wxString, std::string> cases[] = {
        {folder.Path(), "|Error - This is a folder, not a file:\n" + folder.Path().utf8_string()},
        {folder / "pipe.json", "|Error - This is a pipe (FIFO), not a file:\n" + (folder / "pipe.json").utf8_string()},
        {folder / "socket.json", "|Error - This is a socket, not a file:\n" + (folder / "socket.json").utf8_string()},
        {"/dev/null", "|Error - This is a device, not a file:\n/dev/null"},
        {tooLong, "|can't open file '" + tooLong.utf8_string() + "' (error 36: File name too long)" +
                      "|Error - Failed to open file:\n" + tooLong.utf8_string()},
    };
    ChildLimits limits;
    limits.timeLimitSeconds = 20;
    for (const auto& [path, messages] : cases)
    {
        const std::string outcome = RunInChild(
            [&] {
                LogRecorder log;
                ordered_json document;
                const std::string loaded = DocumentJson::LoadFile(path, document) ? "true" : "false";
                return loaded + log.Joined();
            },
            limits);
        EXPECT_EQ(outcome, "false" + messages);
    }
}
#endif

// The parser would take a NUL byte for the end of the input: bytes after
// the document, NUL bytes included, make the file unreadable.
TEST(ParseJSONFromFile, RefusesBytesAfterTheDocument)
{
    const std::pair<std::string, const char*> cases[] = {
        {std::string("[]") + '\0', "JSON: unexpected NUL byte at byte 3; expected end of input"},
        {std::string("[1] \n") + '\0' + "garbage", "JSON: unexpected NUL byte at byte 6; expected end of input"},
        {std::string(70000, ' ') + "{}" + '\0' + "{}", "JSON: unexpected NUL byte at byte 70003; expected end of input"},
    };
    for (const auto& [bytes, message] : cases)
    {
        const Loaded loaded = LoadBytes(bytes);
        EXPECT_FALSE(loaded.ok) << message;
        EXPECT_EQ(loaded.messages, std::vector<wxString>{message});
    }
}

std::string Repeated(const std::string& piece, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}

// The library's lexer keeps every byte since the last string or number
// began, and a string's text: the parser stops it where a string is longer
// than a weigh-in file needs, and never earlier. A string's length is what
// it unescapes to. Long numbers and long runs of brackets, commas and
// literals (as many empty records as a file holds) are taken, as the fast
// reader takes them.
TEST(ParseJSONFromFile, BoundsWhatTheParserHolds)
{
    const std::size_t text = orvJSON::kLongestText;
    const std::size_t run = 600000; // beyond any record, and beyond the first bound a run once had
    const std::string fits[] = {
        "[\"" + std::string(text, 'x') + "\"]",
        "{\"" + Repeated("\\u0078", text) + "\": 1}",
        "[\"" + Repeated("\\ud83d\\ude00", text / 4) + "\"]",
        "[1" + std::string(run, ' ') + "]",
        "[0." + std::string(run, '0') + "]",
        "[{}" + Repeated(",{}", run / 3) + "]",
        "[null" + Repeated(",null", run / 5) + "]",
        "[" + std::string(run, ' ') + "null" + Repeated(",null", run / 5) + "]",
        "[{\"date\": \"01/02/24\"}," + std::string(3 * run, '\n') + "{\"x\": \"},{\"}]",
        "[null" + Repeated(",\t\r\n" + std::string(run / 4, ' ') + "null", 6) + "]",
    };
    for (const std::string& bytes : fits)
    {
        const Loaded loaded = LoadBytes(bytes);
        EXPECT_TRUE(loaded.ok) << bytes.substr(0, 40);
        EXPECT_EQ(loaded.document.dump(), ordered_json::parse(bytes).dump());
    }
    const std::pair<std::string, const char*> refused[] = {
        {"[\"" + std::string(text + 1, 'x') + "\"]",
         "JSON: a text of 65537 bytes, longer than any weigh-in record holds (at most 65536)"},
        {"[\"" + Repeated("\\ud83d\\ude00", text / 4 + 1) + "\"]",
         "JSON: a text of 65540 bytes, longer than any weigh-in record holds (at most 65536)"},
    };
    for (const auto& [bytes, message] : refused)
    {
        const Loaded loaded = LoadBytes(bytes);
        EXPECT_FALSE(loaded.ok) << message;
        EXPECT_EQ(loaded.messages, std::vector<wxString>{message});
    }
}

// Where the lexer would hold more than its bounds, at the byte that
// passes one (counted from 1, skipped spaces included), shown with small
// bounds: a text of 4 bytes, a run of 100. A string or a number starts the
// run again; the first 64 spaces of a run are given to the lexer and
// count, the rest are skipped.
TEST(JsonLexerBound, StopsAtTheByteThatPassesABound)
{
    using Passed = JsonLexerBound::Passed;
    const struct
    {
        std::string text;
        Passed passed;
        unsigned long long at;
    } cases[] = {
        {"[\"abcd\", \"\\u00e9\\n\"]", Passed::None, 0},
        {"[\"abcde\"]", Passed::Text, 7},
        {"[\"ab\\u00e9\\u00e9\"]", Passed::Text, 16},
        {"[null" + Repeated(",null", 18) + "]", Passed::None, 0},
        {"[null" + Repeated(",null", 20) + "]", Passed::Run, 101},
        {"[null" + Repeated(",null", 10) + ",1" + Repeated(",null", 19) + "]", Passed::None, 0},
        {"[\"x\"" + Repeated(",null", 20) + "]", Passed::Run, 102},
        {"[" + std::string(1000, ' ') + Repeated("null,", 8), Passed::Run, 1037},
        {"[0." + std::string(97, '0') + "]", Passed::None, 0},
        {"[0." + std::string(99, '0') + "]", Passed::Number, 102},
    };
    for (const auto& test : cases)
    {
        JsonLexerBound bound(4, 100);
        const char* data = test.text.data();
        std::size_t count = test.text.size();
        while (count > 0 && bound.WhichPassed() == Passed::None)
        {
            std::size_t skipped = 0;
            const std::size_t given = bound.Follow(data, count, skipped);
            data += given + skipped;
            count -= given + skipped;
        }
        EXPECT_EQ(bound.WhichPassed(), test.passed) << test.text.substr(0, 60);
        EXPECT_EQ(bound.PassedAt(), test.at) << test.text.substr(0, 60);
    }
}

// Where the spaces the parser was not given were, its messages still name
// the line and column of the text as it is written.
TEST(ParseJSONFromFile, NamesThePlaceInTheTextPastSkippedSpaces)
{
    const std::string spaces(100000, ' ');
    const std::string lines = "\n" + std::string(70, ' ') + "\n\n" + std::string(90, ' ');
    const std::pair<std::string, const char*> cases[] = {
        {"[1," + spaces + "x]", "JSON: parse error at line 1, column 100004: syntax error while parsing value - "
                                "invalid literal; last read: '" },
        {"[1," + lines + "x]", "JSON: parse error at line 4, column 91: syntax error while parsing value - "
                               "invalid literal; last read: '"},
        {"[1,\n" + spaces + lines + "\n  1,\n" + spaces + "x]",
         "JSON: parse error at line 7, column 100001: syntax error while parsing value - invalid literal; last read: '"},
        {"[1," + spaces + "\n  2" + spaces, "JSON: parse error at line 2, column 100004: syntax error while parsing "
                                          "array - unexpected end of input; expected ']'"},
    };
    for (const auto& [bytes, message] : cases)
    {
        const Loaded loaded = LoadBytes(bytes);
        EXPECT_FALSE(loaded.ok) << message;
        ASSERT_EQ(loaded.messages.size(), 1u) << message;
        EXPECT_TRUE(loaded.messages[0].StartsWith(message)) << loaded.messages[0].Left(200) << "\n" << message;
    }
}

TEST(ParseJSONFromFile, RefusesAStreamThatIsNotUsable)
{
    ScratchFolder folder;
    wxFFileInputStream broken(folder / "missing.json");
    LogRecorder log;
    ordered_json document;
    EXPECT_FALSE(DocumentJson::Load(broken, document));
    EXPECT_EQ(log.Messages(), std::vector<wxString>{"JSON file input stream error!"});
}

// The tests' document builder builds documents itself (to index large objects); they must
// be the library's own, repeated member names included.
TEST(ParseJSONFromFile, BuildsTheSameDocumentAsTheLibrary)
{
    std::string large = "{";
    for (int member = 0; member < 300; ++member)
        large += "\"k" + std::to_string(member % 200) + "\": " + std::to_string(member) + ",";
    large += "\"last\": [1, {\"x\": null}]}";
    const std::string texts[] = {
        DataBytes("fitbit-export/weight-2023-01-01.json"),
        "{\"a\": 1, \"b\": 2, \"a\": 3}",
        "[{\"date\": \"01/01/23\", \"date\": 5}, [], {}, [[{\"z\": \"\\u00e9\"}]], true, false, -7, 18446744073709551615]",
        large,
    };
    for (const std::string& text : texts)
    {
        wxMemoryInputStream stream(text.data(), text.size());
        ordered_json loaded;
        ASSERT_TRUE(DocumentJson::Load(stream, loaded));
        const ordered_json expected = ordered_json::parse(text);
        EXPECT_EQ(loaded.dump(), expected.dump());
    }
}
} // namespace

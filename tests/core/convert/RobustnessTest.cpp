// No input crashes or hangs the conversion: whatever a file holds, the
// result is a message or a converted file.

#include "LogRecorder.h"
#include "TestFiles.h"
#include "DocumentCsv.h"
#include "WeightFileConverter.h"
#include "DocumentJson.h"

#include <gtest/gtest.h>

namespace
{
// Joins `times` copies of `text` end to end; zero or a negative count gives an empty string.
std::string Repeat(const std::string& text, int times)
{
    std::string result;
    for (int round = 0; round < times; ++round)
        result += text;
    return result;
}

// One input and the outcome both tests below hold it to; `name` only labels a failed expectation.
struct Hostile
{
    const char* name;
    std::string bytes;
    // True if at least one record is expected to convert, even when others in the same input are
    // skipped.
    bool converts;
};

std::vector<Hostile> HostileInputs()
{
    std::string allBytes;
    // The counter is an int because an 8-bit one could never reach 256 and the loop would not end.
    // The first byte added is a NUL, which std::string keeps.
    for (int byte = 0; byte < 256; ++byte)
        allBytes += static_cast<char>(byte);
    std::string manyMembers = "{";
    // Each member ends in a comma, so the text stays valid JSON only because the date and weight
    // follow. They come last, so a reader has to get past 200000 unrelated members to reach them.
    for (int member = 0; member < 200000; ++member)
        manyMembers += "\"m" + std::to_string(member) + "\":0,";
    manyMembers += "\"date\":\"01/15/23\",\"weight\":1}";
    // The number cases sit on either side of a double's limit of about 1.8e308: 300 nines still
    // fit, while 400 nines and 1e999 do not.
    return {
        {"empty", "", false},
        {"truncated", "[{\"date\": \"01/15/23\", \"wei", false},
        {"every byte value", allBytes, false},
        {"invalid UTF-8 in a string", "[{\"date\": \"01/15/23\xC3\"}]", false},
        {"overlong UTF-8", "[{\"date\": \"\xC0\xAF\"}]", false},
        {"lone surrogate escape", "[{\"date\": \"\\udc00\"}]", false},
        // A date with anything after it, a NUL included, is no date: the
        // record is skipped, the next one converts.
        {"NUL escape in a date",
         "[{\"date\": \"01/15/23\\u0000x\", \"weight\": 1}, {\"date\": \"01/16/23\", \"weight\": 1}]", true},
        {"deep arrays", Repeat("[", 100000), false},
        {"deep closed arrays", Repeat("[", 100000) + Repeat("]", 100000), false},
        {"deep objects in a record", "[{\"date\": \"01/15/23\", \"x\": " + Repeat("{\"a\":", 5000) + "1" + Repeat("}", 5000) + "}]",
         false},
        {"huge number", "[{\"date\": \"01/15/23\", \"weight\": 1e999}]", false},
        {"long integer", "[{\"date\": \"01/15/23\", \"weight\": " + Repeat("9", 300) + "}, {\"date\": \"01/15/23\", \"weight\": 1}]",
         true},
        {"integer beyond a double", "[" + Repeat("9", 400) + "]", false},
        {"unexpected member types",
         R"([{"date": {"date": "01/15/23"}, "time": [1], "weight": {}, "fat": [null]}, {"date": "01/15/23", "weight": 1}])",
         true},
        {"one record with very many members", "[" + manyMembers + "]", true},
        {"a long string", "[{\"weight\": 1, \"date\": \"01/15/23\", \"source\": \"" + Repeat("9", 60000) + "\"}]", true},
    };
}

TEST(Robustness, EveryInputEndsInAMessageOrAFile)
{
    ScratchFolder folder;
    for (const Hostile& input : HostileInputs())
    {
        WriteBytes(folder / "in.json", input.bytes);
        // The folder is shared by all rounds, so a file left by an input that converted would make
        // the next failing one seem to have written output.
        if (FileExists(folder / "out.csv"))
            wxRemoveFile(folder / "out.csv");
        // Made anew each round, so that the messages checked belong to this input alone.
        LogRecorder log;
        const bool converted = WeightFileConverter::Convert(folder / "in.json", folder / "out.csv", ConversionOptions{true},
                                                            true) == WeightFileConverter::Outcome::Converted;
        EXPECT_EQ(converted, input.converts) << input.name;
        // Checked both ways: a failed conversion must leave no output file behind.
        EXPECT_EQ(FileExists(folder / "out.csv"), input.converts) << input.name;
        // A converted file may come with a warning about its records.
        if (!input.converts)
        {
            EXPECT_FALSE(log.Messages().empty()) << input.name;
        }
    }
}

// Runs the same inputs through a whole document in memory, loaded first and then turned into CSV.
TEST(Robustness, TheDocumentPathHoldsToo)
{
    ScratchFolder folder;
    for (const Hostile& input : HostileInputs())
    {
        WriteBytes(folder / "in.json", input.bytes);
        LogRecorder log;
        nlohmann::ordered_json document;
        if (DocumentJson::LoadFile(folder / "in.json", document))
        {
            // A file can load and still hold something other than an array. The CSV text is
            // dropped, as only finishing and the log matter here.
            if (document.is_array())
                (void)DocumentCsv::File(document, ConversionOptions{true});
        }
        // Stricter than the test above: an input that converts must log nothing here, not even a
        // warning.
        EXPECT_EQ(log.Messages().empty(), input.converts) << input.name;
    }
}
} // namespace

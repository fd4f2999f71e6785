// RecordArrayReader: the records simdjson reads must be exactly those the
// library parser gives through WeightRecordStream, and anything that
// parser would read differently or refuse must be refused.

#include "CsvWeighInFormat.h"
#include "orvwxJSON.h"
#include "RecordArrayReader.h"
#include "RecordText.h"
#include "TestFiles.h"
#include "WeightRecordStream.h"

#include <gtest/gtest.h>

#include <wx/log.h>
#include <wx/mstream.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace
{
struct Reading
{
    bool read = false;
    std::string lines;
    RecordCounts counts;
};

Reading ByLibrary(const std::string& text, bool includeTime)
{
    wxLogNull quiet;
    wxMemoryInputStream stream(text.data(), text.size());
    CsvWeighInFormat csv(includeTime);
    WeightRecordStream records(ConversionOptions{includeTime}, csv);
    Reading reading;
    reading.read = orvJSON::ParseJSONFromFile(stream, records) && records.TopLevelType() == WeightRecordStream::Json::value_t::array;
    reading.lines = records.Lines();
    reading.counts = records.Counts();
    return reading;
}

// Read from a block with the padding simdjson needs, which must hold the
// same bytes afterwards: the library parser reads them again when refused.
Reading BySimdjson(const std::string& text, bool includeTime, std::size_t window)
{
    std::string block = text + std::string(64, '\0');
    CsvWeighInFormat csv(includeTime);
    WeightRecordStream records(ConversionOptions{includeTime}, csv);
    Reading reading;
    reading.read = RecordArrayReader::Read(&block[0], text.size(), block.size(), records, window);
    EXPECT_EQ(block.substr(0, text.size()), text) << "the text was changed";
    reading.lines = records.Lines();
    reading.counts = records.Counts();
    return reading;
}

// Read as a file is: a block of `blockSize` that slides along the text,
// filled `chunk` bytes at a time at most, so that a window's end and the
// list's start are met at every place a read can stop.
Reading ByStreamedSimdjson(const std::string& text, bool includeTime, std::size_t window, std::size_t blockSize,
                           std::size_t chunk)
{
    std::size_t offset = 0;
    RecordText streamed(
        [&](char* into, std::size_t size) -> long long
        {
            const std::size_t count = std::min({size, chunk, text.size() - offset});
            std::memcpy(into, text.data() + offset, count);
            offset += count;
            return static_cast<long long>(count);
        },
        blockSize);
    CsvWeighInFormat csv(includeTime);
    WeightRecordStream records(ConversionOptions{includeTime}, csv);
    Reading reading;
    reading.read = RecordArrayReader::Read(streamed, records, window);
    reading.lines = records.Lines();
    reading.counts = records.Counts();
    return reading;
}

enum class Expect
{
    Read,
    Refused
};

struct Case
{
    std::string text;
    Expect simdjson;
};

// How a text is read: held whole (blockSize 0) or streamed.
struct Way
{
    std::size_t window;
    std::size_t blockSize;
    std::size_t chunk;
};

Reading ByWay(const std::string& text, bool includeTime, const Way& way)
{
    return way.blockSize == 0 ? BySimdjson(text, includeTime, way.window)
                              : ByStreamedSimdjson(text, includeTime, way.window, way.blockSize, way.chunk);
}

void CheckCases(const std::vector<Case>& cases)
{
    // Windows of every record alone, and of a few hundred KB; held whole,
    // and streamed through a small block a byte or a few at a time, and
    // through a file's block.
    const Way ways[] = {{1, 0, 0},
                        {RecordArrayReader::kWindowSize, 0, 0},
                        {1, 4096, 1},
                        {1, 4096, 7},
                        {RecordArrayReader::kWindowSize, RecordArrayReader::kFileBlockSize, 4093}};
    for (const Case& test : cases)
    {
        for (const bool includeTime : {false, true})
        {
            const Reading library = ByLibrary(test.text, includeTime);
            for (const Way& way : ways)
            {
                const Reading simdjson = ByWay(test.text, includeTime, way);
                const std::string shown = test.text.substr(0, 120) + " (window " + std::to_string(way.window) +
                                          ", block " + std::to_string(way.blockSize) + ", read " +
                                          std::to_string(way.chunk) + ")";
                EXPECT_EQ(simdjson.read, test.simdjson == Expect::Read) << shown;
                if (!simdjson.read)
                    continue;
                EXPECT_TRUE(library.read) << shown;
                EXPECT_EQ(simdjson.lines, library.lines) << shown;
                EXPECT_TRUE(simdjson.counts == library.counts) << shown;
            }
        }
    }
}

std::string Record(const std::string& members)
{
    return R"({"date": "01/15/23", "time": "07:30:00", )" + members + "}";
}

// `count` records of `record`, with a different date each, as a list.
std::string ManyRecords(int count, const std::string& extraMember)
{
    std::string text = "[";
    for (int day = 0; day < count; ++day)
    {
        text += (day ? ",\n " : "") + std::string(R"({"date": ")") + std::to_string(day / 28 % 12 + 1) + "/" +
                std::to_string(day % 28 + 1) + "/" + std::to_string(1950 + day / 336) +
                R"(", "time": "07:00:00", "weight": 80.5, )" + extraMember + "}";
    }
    return text + "]";
}
} // namespace

TEST(RecordArrayReader, ReadsMembersAsTheLibraryParserGivesThem)
{
    CheckCases({
        {DataBytes("fitbit-export/weight-2023-01-01.json"), Expect::Read},
        {"[]", Expect::Read},
        {" \t\r\n[ ]\n", Expect::Read},
        {R"([{}, [], null, 5, "01/15/23", true, [{"date": "01/15/23", "weight": 1}]])", Expect::Read},
        // A repeated name takes its last value, whatever the types.
        {"[" + Record(R"("weight": 80, "date": "01/16/23", "weight": 81, "date": 5, "date": "01/17/23")") + "]",
         Expect::Read},
        {"[" + Record(R"("weight": 80, "date": null)") + "," + Record(R"("weight": 80, "time": [], "bmi": "3")") +
             "]",
         Expect::Read},
        // Escaped names and texts are compared and used unescaped.
        {R"([{"d\u0061te": "01\/15\/23", "w\u0065ight": 80, "\u0062mi": 2, "fat\u0000": 9, "ti\u006De": "07:30"}])",
         Expect::Read},
        {R"([{"date": "01/15/23\u0000", "weight": 80}, {"date": "\u0030\u0031/16/23", "weight": 80}])", Expect::Read},
        // Values only nested in a record are no members of it.
        {"[" + Record(R"("weight": 80, "more": {"date": "01/16/23", "weight": 1, "list": [[{"fat": 3}]]})") + "]",
         Expect::Read},
        {"\xEF\xBB\xBF[" + Record(R"("weight": 80)") + "]", Expect::Read},
    });
}

TEST(RecordArrayReader, ReadsNumbersAsTheLibraryParserDoes)
{
    std::vector<Case> cases;
    for (const char* number :
         {"80", "80.125", "80.005", "-0", "-0.0", "-0e0", "0e-5", "1.7976931348623157e308", "4.9e-324",
          "2.4e-324", "1e-400", "9223372036854775807", "9223372036854775808", "-9223372036854775808",
          "-9223372036854775809", "18446744073709551615", "18446744073709551616", "123456789012345678901234567890",
          "0.1e1", "1E2", "1e+2", "7.00499999999999989341858963598497211933135986328125"})
    {
        for (const char* member : {"weight", "bmi", "fat"})
            cases.push_back({"[" + Record(R"("weight": 80, ")" + std::string(member) + "\": " + number) + "]",
                             Expect::Read});
    }
    // Numbers simdjson refuses, some of which the library parser reads.
    for (const char* number : {"1e400", "1.7976931348623159e308", "1e00000000000000000001", "-1e400"})
        cases.push_back({"[" + Record(R"("weight": 80, "bmi": )" + std::string(number)) + "]", Expect::Refused});
    CheckCases(cases);
}

// Numbers of more than 19 digits below 1 were read wrongly by simdjson
// (0.51829999999999996223 as 0.15): each is read as the library parser
// reads it, as the weight, the BMI and the fat, with and without exponents.
TEST(RecordArrayReader, ReadsLongNumbersBelowOneAsTheLibraryParserDoes)
{
    const std::pair<const char*, const char*> numbers[] = {
        {"0.51829999999999996223", "0.52"},
        {"0.99999999999999999999", "1.00"},
        {"0.051829999999999996223", "0.05"},
        {"0.00000000000000000000000000001", "0.00"},
        {"0.5000000000000000000000000001", "0.50"},
        {"0.12345678901234567890123456789", "0.12"},
        {"-0.51829999999999996223", nullptr}, // no BMI a person has: left out by both
        {"0.51829999999999996223e0", "0.52"},
        {"5.1829999999999996223e-1", "0.52"},
        {"0.051829999999999996223E+1", "0.52"},
        {"0.99999999999999999999e-0", "1.00"},
        {"180.51829999999999996223", "180.52"},
    };
    std::vector<Case> cases;
    for (const auto& [number, written] : numbers)
    {
        for (const char* member : {"weight", "bmi", "fat"})
            cases.push_back({"[" + Record(R"("weight": 80, ")" + std::string(member) + "\": " + number) + "]",
                             Expect::Read});
        // The value as written, not only the two readers alike.
        if (!written)
            continue;
        const Reading reading =
            BySimdjson("[" + Record(R"("weight": 80, "bmi": )" + std::string(number)) + "]", false, 1);
        EXPECT_NE(reading.lines.find(std::string(",") + written + ","), std::string::npos)
            << number << " in " << reading.lines;
    }
    CheckCases(cases);
}

TEST(RecordArrayReader, RefusesWhatTheLibraryParserDoesNotReadAsAList)
{
    std::string deep = "[" + Record(R"("weight": 80, "deep": )" + std::string(509, '[') + std::string(509, ']')) + "]";
    std::string tooDeep = "[" + Record(R"("weight": 80, "deep": )" + std::string(511, '[') + std::string(511, ']')) + "]";
    CheckCases({
        {deep, Expect::Read}, // 512 levels, as deep as the library parser allows
        {tooDeep, Expect::Refused},
        {"", Expect::Refused},
        {" ", Expect::Refused},
        {"{}", Expect::Refused},
        {R"("[]")", Expect::Refused},
        {"null", Expect::Refused},
        {"[1,]", Expect::Refused},
        {"[,1]", Expect::Refused},
        {"[1,,2]", Expect::Refused},
        {"[{},]", Expect::Refused},
        {"[] x", Expect::Refused},
        {"[]]", Expect::Refused},
        {"[[]", Expect::Refused},
        {"[}", Expect::Refused},
        {"[{]}", Expect::Refused},
        {R"([{"a": 1,}])", Expect::Refused},
        {R"([{"a" 1}])", Expect::Refused},
        {R"([{"a": [1,]}])", Expect::Refused},
        {"[tru]", Expect::Refused},
        {"[nulll]", Expect::Refused},
        {"[01]", Expect::Refused},
        {"[1.]", Expect::Refused},
        {"[+1]", Expect::Refused},
        {"[.5]", Expect::Refused},
        {std::string("[1] \0", 5), Expect::Refused},
        {std::string("[\"a\0b\"]", 7), Expect::Refused},
        {"\xEF\xBB[]", Expect::Refused},
        {" \xEF\xBB\xBF[]", Expect::Refused},
        {"[\"a\tb\"]", Expect::Refused},
        {"[\"\xC3\x28\"]", Expect::Refused},
        {"[\"\xED\xA0\x80\"]", Expect::Refused},
        {R"(["\uDC00"])", Expect::Refused},
        {R"(["\uD800"])", Expect::Refused},
        {R"(["\uD800\u0041"])", Expect::Refused},
        {R"([{"\uD800": 1}])", Expect::Refused},
        {R"(["\x"])", Expect::Refused},
        {R"(["\u00"])", Expect::Refused},
        {R"(["unclosed)", Expect::Refused},
    });
}

// A long list is read a window at a time: records, strings holding commas,
// quotes and brackets, and mistakes, wherever the windows end.
TEST(RecordArrayReader, ReadsALongListAsTheLibraryParserDoes)
{
    const std::string tricky = R"("note": "a, b], \"c\", {d}\\", "list": [1, {"x": ","}], "e": {})";
    const std::string long1 = ManyRecords(9000, tricky);
    ASSERT_GT(long1.size(), 3 * RecordArrayReader::kWindowSize);
    std::string trailingComma = long1;
    trailingComma.insert(trailingComma.size() - 1, ",");
    std::string emptyElement = long1;
    emptyElement.insert(emptyElement.find(",\n", long1.size() / 2), ",");
    std::string brokenLate = long1;
    brokenLate.replace(brokenLate.rfind("80.5"), 4, "80.5.");
    std::string closedEarly = long1;
    closedEarly.replace(closedEarly.find(",\n", long1.size() / 2), 1, "]");
    CheckCases({
        {long1, Expect::Read},
        {ManyRecords(9000, R"("s": "\u0022,\u005d")"), Expect::Read},
        {trailingComma, Expect::Refused},
        {emptyElement, Expect::Refused},
        {brokenLate, Expect::Refused},
        {closedEarly, Expect::Refused},
    });
}

// A file that cannot be read to its end, or holds a NUL byte past the
// first block, is refused, whatever was read before.
TEST(RecordArrayReader, RefusesAStreamedTextThatFailsPartWay)
{
    const std::string text = ManyRecords(2000, R"("fat": 20)");
    ASSERT_GT(text.size(), std::size_t(100000));
    for (const bool readError : {true, false})
    {
        std::size_t offset = 0;
        RecordText streamed(
            [&](char* into, std::size_t size) -> long long
            {
                if (offset >= text.size() / 2)
                    return readError ? -1 : (*into = '\0', 1);
                const std::size_t count = std::min(size, text.size() - offset);
                std::memcpy(into, text.data() + offset, count);
                offset += count;
                return static_cast<long long>(count);
            },
            8192);
        CsvWeighInFormat csv(false);
        WeightRecordStream records(ConversionOptions{false}, csv);
        EXPECT_FALSE(RecordArrayReader::Read(streamed, records, 1)) << (readError ? "read error" : "NUL byte");
        EXPECT_GT(records.Counts().records, 0) << "refused before the records read";
    }
}

// libFuzzer target: arbitrary bytes through the JSON loader and the CSV
// format, every way the program converts (the one-pass conversion with the
// library parser, and simdjson's reading of the records) and the
// document-based oracle (tests/oracle), which must agree byte for byte and
// on what became of each record; simdjson may refuse a text, never read
// one differently.

#include "CsvWeighInFormat.h"
#include "DocumentCsv.h"
#include "DocumentJson.h"
#include "FuzzToolkit.h"
#include "RecordArrayReader.h"
#include "RecordText.h"
#include "WeightRecordStream.h"
#include "orvwxJSON.h"

#include <wx/mstream.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
// The document-based oracle's lines for `doc`, and what became of its
// records.
std::string DocumentLines(const nlohmann::ordered_json& doc, bool includeTime, RecordCounts& counts)
{
    return DocumentCsv::Lines(doc, ConversionOptions{includeTime}, &counts);
}

std::string StreamedLines(const uint8_t* data, size_t size, bool includeTime, bool& loaded, RecordCounts& counts)
{
    wxMemoryInputStream stream(data, size);
    CsvWeighInFormat csv(includeTime);
    WeightRecordStream records(ConversionOptions{includeTime}, csv);
    loaded = orvJSON::ParseJSONFromFile(stream, records);
    counts = records.Counts();
    return records.Lines();
}

// simdjson's reading, from a copy with its padding; the text must be as it
// was afterwards, since a refused text is read again from the same bytes.
std::string SimdjsonLines(const uint8_t* data, size_t size, bool includeTime, size_t window, bool& read,
                          RecordCounts& counts)
{
    std::string block(reinterpret_cast<const char*>(data), size);
    block.append(64, '\0');
    CsvWeighInFormat csv(includeTime);
    WeightRecordStream records(ConversionOptions{includeTime}, csv);
    read = RecordArrayReader::Read(&block[0], size, block.size(), records, window);
    if (block.compare(0, size, reinterpret_cast<const char*>(data), size) != 0)
        std::abort(); // the text was not restored
    counts = records.Counts();
    return records.Lines();
}

// simdjson's reading as a file's: a block of 4 KB sliding along the text,
// filled at most `chunk` bytes at a time.
std::string StreamedSimdjsonLines(const uint8_t* data, size_t size, bool includeTime, size_t window, size_t chunk,
                                  bool& read, RecordCounts& counts)
{
    size_t offset = 0;
    RecordText text(
        [&](char* into, size_t room) -> long long
        {
            const size_t count = std::min({room, chunk, size - offset});
            std::memcpy(into, data + offset, count);
            offset += count;
            return static_cast<long long>(count);
        },
        4096);
    CsvWeighInFormat csv(includeTime);
    WeightRecordStream records(ConversionOptions{includeTime}, csv);
    read = RecordArrayReader::Read(text, records, window);
    counts = records.Counts();
    return records.Lines();
}

// Whitespace far longer than inputs of the fuzzer's size hold, and than
// two of the fast reader's windows: more than half a MB, which the library
// parser's lexer would keep whole unless it is left out.
std::string LongSpaces()
{
    std::string spaces;
    while (spaces.size() <= 2 * RecordArrayReader::kWindowSize + 1000)
        spaces += spaces.size() % 97 == 0 ? (spaces.size() % 3 == 0 ? "\r\n" : "\n") : spaces.size() % 7 ? " " : "\t";
    return spaces;
}

// The input with each byte 1 (never valid JSON, so such an input is read
// the same way otherwise) made a long run of whitespace: records apart by
// more than half a MB of it, beside texts that look like the end of a
// record ("},{"), which hand the text to the library parser.
std::string WithLongSpaces(const uint8_t* data, size_t size)
{
    static const std::string spaces = LongSpaces();
    std::string expanded;
    int runs = 0;
    for (size_t i = 0; i < size; ++i)
    {
        if (data[i] == 1 && runs < 3)
        {
            expanded += spaces;
            ++runs;
        }
        else
            expanded += static_cast<char>(data[i]);
    }
    return expanded;
}

void CheckReadersAgree(const uint8_t* data, size_t size);
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = StartToolkit();
    (void)started;
    CheckReadersAgree(data, size);
    if (size > 0 && std::memchr(data, 1, size))
    {
        const std::string expanded = WithLongSpaces(data, size);
        CheckReadersAgree(reinterpret_cast<const uint8_t*>(expanded.data()), expanded.size());
    }
    return 0;
}

namespace
{
void CheckReadersAgree(const uint8_t* data, size_t size)
{
    wxMemoryInputStream stream(data, size);
    nlohmann::ordered_json doc;
    const bool loaded = DocumentJson::Load(stream, doc);
    for (const bool includeTime : {false, true})
    {
        bool streamLoaded = false;
        RecordCounts counts;
        const std::string streamed = StreamedLines(data, size, includeTime, streamLoaded, counts);
        if (streamLoaded != loaded)
            std::abort(); // the two readers disagree on whether the input is JSON
        RecordCounts documentCounts;
        if (loaded && doc.is_array() && DocumentLines(doc, includeTime, documentCounts) != streamed)
            std::abort(); // the two conversions disagree
        if (loaded && doc.is_array() && !(documentCounts == counts))
            std::abort(); // they disagree on what became of the records
        // Windows of every record alone, of a few, and of all.
        for (const size_t window : {size_t(1), size_t(200), RecordArrayReader::kWindowSize})
        {
            bool simdjsonRead = false;
            RecordCounts simdjsonCounts;
            const std::string simdjsonLines =
                SimdjsonLines(data, size, includeTime, window, simdjsonRead, simdjsonCounts);
            if (simdjsonRead && !(loaded && doc.is_array()))
                std::abort(); // simdjson read what the library parser does not read as a list
            if (simdjsonRead && (simdjsonLines != streamed || !(simdjsonCounts == counts)))
                std::abort(); // simdjson read the records differently
            // Read in pieces of a byte to a few hundred, as the input's size
            // decides, so that they end at every place.
            const std::string piecesLines = StreamedSimdjsonLines(data, size, includeTime, window, 1 + size % 257,
                                                                  simdjsonRead, simdjsonCounts);
            if (simdjsonRead && (!(loaded && doc.is_array()) || piecesLines != streamed || !(simdjsonCounts == counts)))
                std::abort(); // the text read in pieces was read differently
        }
    }
}
} // namespace

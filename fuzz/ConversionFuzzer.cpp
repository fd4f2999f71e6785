// libFuzzer target: arbitrary bytes through the JSON loader and the CSV
// writer, both ways the program converts (the whole document, and the
// one-pass conversion), which must agree byte for byte and on what became
// of each record.

#include "FuzzToolkit.h"
#include "WeightCsvWriter.h"
#include "WeightLineFormatter.h"
#include "WeightRecordStream.h"
#include "orvwxJSON.h"

#include <wx/ffile.h>
#include <wx/mstream.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
// The writer's header and lines for `doc`, through a memory FILE.
std::string DocumentLines(const nlohmann::ordered_json& doc, bool includeTime)
{
    char* buffer = nullptr;
    size_t size = 0;
    FILE* memory = open_memstream(&buffer, &size);
    {
        wxFFile file;
        file.Attach(memory, "memory");
        if (!WeightCsvWriter(ConversionOptions{includeTime}).WriteWeightRecords(file, doc))
            std::abort();
        file.Close();
    }
    std::string lines(buffer, size);
    std::free(buffer);
    return lines;
}

std::string StreamedLines(const uint8_t* data, size_t size, bool includeTime, bool& loaded, RecordCounts& counts)
{
    wxMemoryInputStream stream(data, size);
    WeightRecordStream records(includeTime);
    loaded = orvJSON::ParseJSONFromFile(stream, records);
    counts = records.Counts();
    return "Body\r\nDate,Weight,BMI,Fat\r\n" + records.Lines();
}

// What became of the document's records, counted as the writer counts them.
bool SameCounts(const nlohmann::ordered_json& doc, bool includeTime, const RecordCounts& streamed)
{
    WeightLineFormatter formatter(includeTime);
    std::string lines;
    for (const auto& record : doc)
        formatter.AppendRecord(record, lines);
    return formatter.Counts() == streamed;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = StartToolkit();
    (void)started;

    wxMemoryInputStream stream(data, size);
    nlohmann::ordered_json doc;
    const bool loaded = orvJSON::LoadJSONFromFile(stream, doc);
    for (const bool includeTime : {false, true})
    {
        bool streamLoaded = false;
        RecordCounts counts;
        const std::string streamed = StreamedLines(data, size, includeTime, streamLoaded, counts);
        if (streamLoaded != loaded)
            std::abort(); // the two readers disagree on whether the input is JSON
        if (loaded && doc.is_array() && DocumentLines(doc, includeTime) != streamed)
            std::abort(); // the two conversions disagree
        if (loaded && doc.is_array() && !SameCounts(doc, includeTime, counts))
            std::abort(); // they disagree on what became of the records
    }
    if (loaded && doc.is_array())
    {
        for (const auto& record : doc)
        {
            for (const char* name : {"date", "time", "weight", "bmi", "fat"})
            {
                (void)orvJSON::GetString(record, name);
                double value = 0;
                orvJSON::GetNumber(record, name, &value);
            }
        }
    }
    return 0;
}

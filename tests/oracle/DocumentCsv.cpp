#include "DocumentCsv.h"

#include "CsvWeighInFormat.h"
#include "WeightLineFormatter.h"
#include "DocumentJson.h"

using nlohmann::ordered_json;

namespace
{
// Only a string can hold a date or a time.
const std::string* StringMember(const ordered_json& record, const std::string& name)
{
    const ordered_json* member = DocumentJson::FindMember(record, name);
    return member && member->is_string() ? &member->get_ref<const std::string&>() : nullptr;
}

// A missing member, or one that is not a JSON number, counts as 0.
double NumberMember(const ordered_json& record, const std::string& name)
{
    const ordered_json* member = DocumentJson::FindMember(record, name);
    return member && member->is_number() ? member->get<double>() : 0.0;
}
} // namespace

std::string DocumentCsv::Lines(const ordered_json& doc, const ConversionOptions& options, RecordCounts* counts)
{
    CsvWeighInFormat csv(options.includeTime);
    std::string lines;
    FormattedWeighIns formatted(csv, lines);
    WeightLineFormatter formatter(options, formatted, csv.NeedsInstants());
    for (const ordered_json& record : doc)
    {
        // An element that is not an object is a record without a date
        // (StringMember finds nothing in it).
        formatter.TakeRecord(StringMember(record, "date"), StringMember(record, "time"), NumberMember(record, "weight"),
                             NumberMember(record, "bmi"), NumberMember(record, "fat"));
    }
    if (counts)
        *counts = formatter.Counts();
    return lines;
}

std::string DocumentCsv::File(const ordered_json& doc, const ConversionOptions& options)
{
    CsvWeighInFormat csv(options.includeTime);
    const std::string body = Lines(doc, options);
    std::string head;
    std::string tail;
    csv.Frame(body, head, tail);
    return head + body + tail;
}

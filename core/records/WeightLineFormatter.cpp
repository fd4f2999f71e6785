#include "WeightLineFormatter.h"

#include "orvwxJSON.h"

using nlohmann::ordered_json;

namespace
{
const std::string kDate = "date";
const std::string kTime = "time";
const std::string kWeight = "weight";
const std::string kBmi = "bmi";
const std::string kFat = "fat";

// Only a string can hold a date or a time: any other member's JSON text
// (a number, true, an array) never reads as one, so it is not made.
const std::string* StringMember(const ordered_json& record, const std::string& name)
{
    const ordered_json* member = orvJSON::FindMember(record, name);
    return member && member->is_string() ? &member->get_ref<const std::string&>() : nullptr;
}

// A missing member, or one that is not a JSON number, counts as 0.
double NumberMember(const ordered_json& record, const std::string& name)
{
    const ordered_json* member = orvJSON::FindMember(record, name);
    return member && member->is_number() ? member->get<double>() : 0.0;
}

ConversionOptions WithTime(bool includeTime)
{
    ConversionOptions options;
    options.includeTime = includeTime;
    return options;
}
} // namespace

WeightLineFormatter::WeightLineFormatter(bool includeTime)
    : m_csv(includeTime), m_format(m_csv), m_selector(WithTime(includeTime), false)
{
}

WeightLineFormatter::WeightLineFormatter(const ConversionOptions& options, WeighInFormat& format)
    : m_csv(options.includeTime), m_format(format), m_selector(options, format.NeedsInstants())
{
}

void WeightLineFormatter::AppendRecord(const ordered_json& record, std::string& lines)
{
    AppendRecordFields(StringMember(record, kDate), StringMember(record, kTime), NumberMember(record, kWeight),
                       NumberMember(record, kBmi), NumberMember(record, kFat), lines);
}

void WeightLineFormatter::AppendRecordFields(const std::string* dateText, const std::string* timeText, double weight,
                                             double bmi, double fat, std::string& lines)
{
    if (m_selector.FromRecord(dateText, timeText, weight, bmi, fat, m_weighIn))
        m_format.Append(m_weighIn, lines);
}

bool WeightLineFormatter::AppendReading(const WeighInTime& local, std::int64_t utcSeconds, double grams, double bmi,
                                        double fat, std::string& lines)
{
    if (!m_selector.FromReading(local, utcSeconds, grams, bmi, fat, m_weighIn))
        return false;
    m_format.Append(m_weighIn, lines);
    return true;
}

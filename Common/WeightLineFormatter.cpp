#include "WeightLineFormatter.h"

#include "FixedDecimal.h"
#include "WeighInTime.h"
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
} // namespace

WeightLineFormatter::WeightLineFormatter(bool includeTime) : m_includeTime(includeTime)
{
}

void WeightLineFormatter::AppendRecord(const ordered_json& record, std::string& lines)
{
    ++m_counts.records;
    const std::string* dateText = StringMember(record, kDate);
    WeighInTime moment;
    if (!dateText || !moment.ParseDate(*dateText))
    {
        ++m_counts.withoutDate;
        return;
    }
    // A time that does not read leaves the weigh-in at midnight.
    const std::string* timeText = m_includeTime ? StringMember(record, kTime) : nullptr;
    const bool timeRead = timeText && moment.ParseTime(*timeText);

    if (AppendWeighIn(moment, NumberMember(record, kWeight), NumberMember(record, kBmi), NumberMember(record, kFat),
                      lines))
        m_counts.withoutTime += m_includeTime && !timeRead ? 1 : 0;
}

bool WeightLineFormatter::AppendWeighIn(const WeighInTime& moment, double weight, double bmi, double fat,
                                        std::string& lines)
{
    // A weight written as 0.00 is no weigh-in; such a record must not take
    // the place of a later one of the same day either.
    m_weightText.clear();
    FixedDecimal::AppendFixed2(m_weightText, weight);
    if (!(weight > 0) || m_weightText == "0.00")
    {
        ++m_counts.withoutWeight;
        return false;
    }
    m_dateText.clear();
    moment.AppendTo(m_dateText, m_includeTime);
    if (!m_writtenDates.insert(m_dateText).second)
    {
        m_counts.repeated += m_includeTime ? 1 : 0;
        return false;
    }
    ++m_counts.written;

    lines += m_dateText;
    lines += ',';
    lines += m_weightText;
    for (const double value : {bmi, fat})
    {
        lines += ',';
        FixedDecimal::AppendFixed2(lines, value);
    }
    lines += "\r\n";
    return true;
}

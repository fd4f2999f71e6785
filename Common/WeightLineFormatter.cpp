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
    const std::string* dateText = StringMember(record, kDate);
    WeighInTime moment;
    if (!dateText || !moment.ParseDate(*dateText))
        return;
    if (m_includeTime)
    {
        // A time that does not read leaves the weigh-in at midnight.
        if (const std::string* timeText = StringMember(record, kTime))
            moment.ParseTime(*timeText);
    }

    m_dateText.clear();
    moment.AppendTo(m_dateText, m_includeTime);
    if (!m_writtenDates.insert(m_dateText).second)
        return;

    lines += m_dateText;
    for (const std::string* name : {&kWeight, &kBmi, &kFat})
    {
        lines += ',';
        FixedDecimal::AppendFixed2(lines, NumberMember(record, *name));
    }
    lines += "\r\n";
}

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

// What no person weighs or measures. The heaviest person recorded, Jon
// Brower Minnoch, weighed about 635 kg, 1,400 lb (Guinness World Records,
// "Heaviest man ever"); at his 1.85 m that is a BMI of about 186. Body fat
// is a share of the whole body, whose bones, organs and water are never
// fat: below 100 %. A value outside these is a broken record, not a
// weigh-in, and numbers such as 1e300 would otherwise be written out as
// hundreds of digits.
const double kMostPounds = 1500;
const double kMostBmi = 250;
const double kMostFatPercent = 100;

bool IsHumanlyPossible(double pounds, double bmi, double fat)
{
    return pounds <= kMostPounds && bmi >= 0 && bmi <= kMostBmi && WeightLineFormatter::IsBodyFat(fat);
}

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
    AppendRecordFields(StringMember(record, kDate), m_includeTime ? StringMember(record, kTime) : nullptr,
                       NumberMember(record, kWeight), NumberMember(record, kBmi), NumberMember(record, kFat), lines);
}

void WeightLineFormatter::AppendRecordFields(const std::string* dateText, const std::string* timeText, double weight,
                                             double bmi, double fat, std::string& lines)
{
    ++m_counts.records;
    WeighInTime moment;
    if (!dateText || !moment.ParseDate(*dateText))
    {
        ++m_counts.withoutDate;
        return;
    }
    // A time that does not read leaves the weigh-in at midnight.
    const bool timeRead = m_includeTime && timeText && moment.ParseTime(*timeText);

    if (AppendWeighIn(moment, weight, bmi, fat, lines))
        m_counts.withoutTime += m_includeTime && !timeRead ? 1 : 0;
}

bool WeightLineFormatter::WeightText(double weight, std::string& text)
{
    text.clear();
    FixedDecimal::AppendFixed2(text, weight);
    return weight > 0 && text != "0.00";
}

bool WeightLineFormatter::IsWeight(double weight)
{
    std::string text;
    return WeightText(weight, text) && weight <= kMostPounds;
}

bool WeightLineFormatter::IsBodyFat(double percent)
{
    return percent >= 0 && percent < kMostFatPercent;
}

bool WeightLineFormatter::AppendWeighIn(const WeighInTime& moment, double weight, double bmi, double fat,
                                        std::string& lines)
{
    // A record without a weight must not take the place of a later one of
    // the same day either.
    if (!WeightText(weight, m_weightText))
    {
        ++m_counts.withoutWeight;
        return false;
    }
    if (!IsHumanlyPossible(weight, bmi, fat))
    {
        ++m_counts.impossible;
        return false;
    }
    if (!m_written.Insert(moment.Key(m_includeTime)))
    {
        m_counts.repeated += m_includeTime ? 1 : 0;
        return false;
    }
    ++m_counts.written;

    moment.AppendTo(lines, m_includeTime);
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

#include "WeighInSelector.h"

#include "FitLimits.h"
#include "LocalClock.h"
#include "WeightUnits.h"

#include <cmath>

namespace
{
// What no person weighs or measures. The heaviest person recorded, Jon
// Brower Minnoch, weighed about 635 kg, 1,400 lb (Guinness World Records,
// "Heaviest man ever"); at his 1.85 m that is a BMI of about 186. Body fat
// is a share of the whole body, whose bones, organs and water are never
// fat: below 100 %. A value outside these is a broken record, not a
// weigh-in, and numbers such as 1e300 would otherwise be written out as
// hundreds of digits. The weight limit is 1,500 lb, compared in kilograms
// so that it is the same person's weight whichever unit the export uses.
const double kMostKilograms = 1500 * WeightUnits::kKilogramsPerPound;
const double kMostBmi = 250;
const double kMostFatPercent = 100;
} // namespace

WeighInSelector::WeighInSelector(const ConversionOptions& options, bool instants)
    : m_options(options), m_instants(instants || options.format == OutputFormat::Fit), m_units(options.weightUnit)
{
}

// Two decimals round to nearest: "0.00" is written for every value below
// 0.005 exactly. The double nearest 0.005 lies just above it and is
// written "0.01"; the one below it is not. So this says what formatting the
// weight and comparing with "0.00" says, without formatting it (which is a
// good part of the time a large file takes). NaN is no weight.
bool WeighInSelector::IsWeight(double weight)
{
    return weight >= 0.005;
}

bool WeighInSelector::IsPersonsWeight(double weight, WeightUnit unit)
{
    return WeightUnits::ToKilograms(weight, unit) <= kMostKilograms;
}

bool WeighInSelector::IsBodyFat(double percent)
{
    return percent >= 0 && percent < kMostFatPercent;
}

bool WeighInSelector::FromRecord(const std::string* dateText, const std::string* timeText, double weight,
                                 double bmi, double fat, WeighIn& weighIn)
{
    ++m_counts.records;
    WeighInTime moment;
    if (!dateText || !moment.ParseDate(*dateText))
    {
        ++m_counts.withoutDate;
        return false;
    }
    // A time that does not read leaves the weigh-in at midnight. Without
    // the time option a time that would move the date (a leap second at
    // 23:59:60) is not taken: the date is what the record says.
    WeighInTime timed = moment;
    const bool timeRead = timeText && timed.ParseTime(*timeText);
    if (timeRead && (m_options.includeTime || timed.Key(false) == moment.Key(false)))
        moment = timed;

    weighIn.local = moment;
    weighIn.utcSeconds = 0;
    weighIn.instantKnown = m_instants && LocalClock::ToUtc(moment, weighIn.utcSeconds);
    weighIn.weight = weight;
    weighIn.kilograms = WeightUnits::ToKilograms(weight, m_options.weightUnit);
    weighIn.bmi = bmi;
    weighIn.fat = fat;
    if (!Keep(weighIn, false))
        return false;
    m_counts.withoutTime += m_options.includeTime && !timeRead ? 1 : 0;
    return true;
}

bool WeighInSelector::FromReading(const WeighInTime& local, std::int64_t utcSeconds, double grams, double fat,
                                  WeighIn& weighIn)
{
    weighIn.local = local;
    weighIn.utcSeconds = utcSeconds;
    weighIn.instantKnown = true;
    weighIn.weight = WeightUnits::FromGrams(grams, m_options.weightUnit);
    weighIn.kilograms = grams / 1000.0;
    weighIn.bmi = 0;
    weighIn.fat = fat;
    return Keep(weighIn, m_options.format == OutputFormat::Fit && m_options.includeTime);
}

// Two weigh-ins are the same when their record says the same: of the same
// local day, or with the time option the same local date and time. A
// Fitbit record holds only its local time, so two records of different
// times are two weigh-ins, also when the clock's change makes them one
// instant (02:30 on the day the clock skips from 02:00 to 03:00 is read as
// 03:30): both are written. A Google Health reading holds its instant, and
// a FIT file stores it, so there two readings of the autumn hour that comes
// twice, the same local time an hour apart, are both kept.
std::uint64_t WeighInSelector::KeyOf(const WeighIn& weighIn, bool byInstant) const
{
    if (byInstant && weighIn.instantKnown)
        return static_cast<std::uint64_t>(weighIn.utcSeconds) | (std::uint64_t(1) << 63);
    return weighIn.local.Key(m_options.includeTime);
}

// A record that gives no weigh-in must not take the place of a later one
// of the same day either: it is left out before its date is taken.
bool WeighInSelector::Keep(WeighIn& weighIn, bool byInstant)
{
    if (!IsWeight(weighIn.weight))
    {
        ++m_counts.withoutWeight;
        return false;
    }
    if (!(weighIn.kilograms <= kMostKilograms) || !(weighIn.bmi >= 0 && weighIn.bmi <= kMostBmi) ||
        !IsBodyFat(weighIn.fat))
    {
        ++m_counts.impossible;
        return false;
    }
    if (m_options.format == OutputFormat::Fit)
    {
        const long scaled = std::lround(weighIn.kilograms * 100);
        if (scaled < 1 || scaled > FitLimits::kLargestWeight)
        {
            ++m_counts.weightOutOfRange;
            return false;
        }
        std::uint32_t timestamp = 0;
        if (!weighIn.instantKnown || !FitLimits::Timestamp(weighIn.utcSeconds, timestamp))
        {
            ++m_counts.timeOutOfRange;
            return false;
        }
    }
    if (!m_kept.Insert(KeyOf(weighIn, byInstant)))
    {
        m_counts.repeated += m_options.includeTime ? 1 : 0;
        return false;
    }
    ++m_counts.written;
    m_units.Add(weighIn.weight, weighIn.bmi);
    return true;
}

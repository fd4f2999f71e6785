#include "WeighInSelector.h"

#include "FitLimits.h"
#include "FixedDecimal.h"
#include "LocalClock.h"
#include "WeightUnits.h"

#include <cmath>
#include <ctime>
#include <limits>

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
//
// Every limit is on the value as a CSV file writes it, rounded to
// hundredths (FixedDecimal::Round), so that a value written is never one
// the limit leaves out, nor the other way round: a fat of 99.995 is
// written 100.00 and is no fat a person has, a BMI of -0.001 is written
// 0.00 and is none at all.
const long long kMostPounds = 150000;   // 1,500.00 lb
const long long kMostKilograms = 68039; // 680.39 kg, 1,500 lb as written in kilograms
const long long kMostBmi = 25000;
const long long kMostFatPercent = 9999; // 99.99 %

// A value as written, in hundredths; NaN and values beyond any limit are
// above every limit.
long long Hundredths(double value)
{
    long long hundredths = 0;
    return FixedDecimal::Round(value, 100, hundredths) ? hundredths : std::numeric_limits<long long>::max();
}

// Weigh-ins are dated from 1900, which leaves room for old weights copied
// by hand from paper, to tomorrow, for a computer whose clock or zone is a
// little behind the scale's: a later date, or an older one, is a mistake
// (a year 9214 or 1001 in a broken export), and no weigh-in.
const int kFirstYear = 1900;

std::int64_t LastDayFromNow()
{
    const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
    WeighInTime today;
    if (!LocalClock::FromUtc(now, today))
        WeighInTime::CivilFromDays(now / 86400, today);
    return today.Days() + 1;
}
} // namespace

WeighInSelector::WeighInSelector(const ConversionOptions& options, bool instants)
    : m_options(options), m_instants(instants || options.format == OutputFormat::Fit),
      m_firstDay(WeighInTime::DaysFromCivil(kFirstYear, 1, 1)), m_lastDay(LastDayFromNow())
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
    // An undecided unit reads pounds, as everywhere.
    return Hundredths(weight) <= (unit == WeightUnit::Kilograms ? kMostKilograms : kMostPounds);
}

bool WeighInSelector::IsBmi(double bmi)
{
    const long long written = Hundredths(bmi);
    return written >= 0 && written <= kMostBmi;
}

bool WeighInSelector::IsBodyFat(double percent)
{
    const long long written = Hundredths(percent);
    return written >= 0 && written <= kMostFatPercent;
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
    // A weigh-in without a time of day is placed at local noon: Garmin puts
    // it on a calendar day by the account's time zone, and noon stays on
    // its own day where midnight could fall on the day before.
    weighIn.instantKnown = m_instants && LocalClock::ToUtc(timeRead ? moment : moment.AtNoon(), weighIn.utcSeconds);
    weighIn.weight = weight;
    weighIn.kilograms = WeightUnits::ToKilograms(weight, m_options.weightUnit);
    weighIn.bmi = bmi;
    weighIn.fat = fat;
    weighIn.timestamped = false;
    if (!Keep(weighIn))
        return false;
    m_counts.withoutTime += m_options.includeTime && !timeRead ? 1 : 0;
    return true;
}

bool WeighInSelector::FromReading(const WeighInTime& local, std::int64_t utcSeconds, double grams, double bmi,
                                  double fat, WeighIn& weighIn)
{
    weighIn.local = local;
    weighIn.utcSeconds = utcSeconds;
    weighIn.instantKnown = true;
    weighIn.timestamped = true;
    weighIn.weight = WeightUnits::FromGrams(grams, m_options.weightUnit);
    weighIn.kilograms = grams / 1000.0;
    weighIn.bmi = bmi;
    weighIn.fat = fat;
    return Keep(weighIn);
}

// Two weigh-ins are the same when their record says the same: of the same
// local day, or with the time option the same local date and time. A
// Fitbit record holds only its local time, so two records of different
// times are two weigh-ins, also when the clock's change makes them one
// instant (02:30 on the day the clock skips from 02:00 to 03:00 is read as
// 03:30): both are written. A Google Health reading holds its instant, and
// a FIT file stores it, so there two readings of the autumn hour that comes
// twice, the same local time an hour apart, are both kept. The rule is the
// same within one file and across the files of a run cut into years.
std::uint64_t WeighInSelector::KeyOf(const WeighIn& weighIn, const ConversionOptions& options)
{
    const bool byInstant = options.format == OutputFormat::Fit && options.includeTime;
    if (byInstant && weighIn.timestamped && weighIn.instantKnown)
        return static_cast<std::uint64_t>(weighIn.utcSeconds) | (std::uint64_t(1) << 63);
    return weighIn.local.Key(options.includeTime);
}

// A record that gives no weigh-in must not take the place of a later one
// of the same day either: it is left out before its date is taken.
bool WeighInSelector::Keep(WeighIn& weighIn)
{
    if (!IsWeight(weighIn.weight))
    {
        ++m_counts.withoutWeight;
        return false;
    }
    if (!IsPersonsWeight(weighIn.weight, m_options.weightUnit) || !IsBmi(weighIn.bmi) || !IsBodyFat(weighIn.fat))
    {
        ++m_counts.impossible;
        return false;
    }
    const std::int64_t day = weighIn.local.Days();
    if (day < m_firstDay || day > m_lastDay)
    {
        ++m_counts.outOfDates;
        return false;
    }
    if (m_options.format == OutputFormat::Fit)
    {
        const long long scaled = Hundredths(weighIn.kilograms);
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
    // Outside the chosen dates: whole days, so the first of a day is the
    // same whichever way round this and the rule below are taken.
    if (!m_options.InRange(weighIn.local.Days()))
    {
        ++m_counts.outsideRange;
        return false;
    }
    if (!m_kept.Insert(KeyOf(weighIn, m_options)))
    {
        m_counts.repeated += m_options.includeTime ? 1 : 0;
        return false;
    }
    ++m_counts.written;
    return true;
}

// A run's weigh-ins cut into year files keep what the files of one input
// each would: two Fitbit weigh-ins are told apart by their local date and
// time, two Google Health readings (with FIT and times) by their instants.

#include "TestLocale.h"
#include "WeighInSelector.h"
#include "YearFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Windows takes the zone from its settings, which the tests' run sets to
// New York (Wine reads it from TZ when it starts).
#ifdef _WIN32
#define NEW_YORK_TIME()
#else
#define NEW_YORK_TIME() ScopedTimeZone zone("America/New_York")
#endif

ConversionOptions PerYear(OutputFormat format)
{
    ConversionOptions options;
    options.format = format;
    options.includeTime = true;
    options.weightUnit = WeightUnit::Kilograms;
    options.grouping = OutputGrouping::PerYear;
    return options;
}

// A Fitbit weigh-in of 75 kg, read as its own file would read it.
WeighIn Fitbit(const ConversionOptions& options, const char* date, const char* time)
{
    WeighInSelector selector(options);
    const std::string dateText = date, timeText = time;
    WeighIn weighIn;
    EXPECT_TRUE(selector.FromRecord(&dateText, &timeText, 75, 24.5, 0, weighIn)) << date << " " << time;
    return weighIn;
}

// A Google Health reading of 75 kg at `utcSeconds`, shown at `local`.
WeighIn Reading(const ConversionOptions& options, int hour, int minute, std::int64_t utcSeconds)
{
    WeighInSelector selector(options);
    WeighInTime local;
    EXPECT_TRUE(local.Set(2024, 11, 3, hour, minute, 0));
    WeighIn weighIn;
    EXPECT_TRUE(selector.FromReading(local, utcSeconds, 75000, 0, 0, weighIn));
    return weighIn;
}

// The local times of one year file's weigh-ins, in its order.
std::vector<std::string> Times(const std::vector<YearFiles::Part>& parts)
{
    EXPECT_EQ(parts.size(), 1u);
    std::vector<std::string> times;
    for (const YearFiles::Part& part : parts)
    {
        EXPECT_EQ(part.name, "weight-2024");
        for (const WeighIn& weighIn : part.weighIns)
        {
            std::string text;
            weighIn.local.AppendTo(text, true);
            times.push_back(text);
        }
    }
    return times;
}
} // namespace

// 02:30 on the day New York's clocks skip from 02:00 to 03:00 is the
// instant of 03:30: two records of two files, which each file's output
// writes, are both in the year's file.
TEST(YearFiles, KeepsTwoFitbitWeighInsOfTheHourTheClockSkips)
{
    NEW_YORK_TIME();
    for (const OutputFormat format : {OutputFormat::Csv, OutputFormat::Fit})
    {
        const ConversionOptions options = PerYear(format);
        const WeighIn skipped = Fitbit(options, "03/10/24", "02:30:00");
        const WeighIn after = Fitbit(options, "03/10/24", "03:30:00");
        if (format == OutputFormat::Fit)
            ASSERT_EQ(skipped.utcSeconds, after.utcSeconds) << "the zone does not skip 02:00 to 03:00";
        // The same record read twice (two exports of one account) is one.
        const std::vector<YearFiles::Part> parts = YearFiles::Split({skipped, after, skipped}, options);
        const std::vector<std::string> expected = {"2024-03-10 02:30:00", "2024-03-10 03:30:00"};
        EXPECT_EQ(Times(parts), expected) << FormatName(format);
    }
}

// The hour New York's clocks show twice in autumn: two readings at 01:30,
// an hour apart, are two in a FIT file, which stores their instants, and
// one in a CSV file, which holds the local time. A reading of the same
// instant, from another file, is one in both.
TEST(YearFiles, TellsGoogleHealthReadingsApartByTheirInstantsInFit)
{
    const std::int64_t firstInstant = 1730611800; // 2024-11-03T05:30:00Z
    const struct
    {
        OutputFormat format;
        std::vector<std::string> expected;
    } cases[] = {
        {OutputFormat::Fit, {"2024-11-03 01:30:00", "2024-11-03 01:30:00"}},
        {OutputFormat::Csv, {"2024-11-03 01:30:00"}},
    };
    for (const auto& test : cases)
    {
        const ConversionOptions options = PerYear(test.format);
        const WeighIn first = Reading(options, 1, 30, firstInstant);
        const WeighIn second = Reading(options, 1, 30, firstInstant + 3600);
        const std::vector<YearFiles::Part> parts = YearFiles::Split({first, second, first}, options);
        EXPECT_EQ(Times(parts), test.expected) << FormatName(test.format);
        if (test.format == OutputFormat::Fit && parts.size() == 1 && parts[0].weighIns.size() == 2)
            EXPECT_LT(parts[0].weighIns[0].utcSeconds, parts[0].weighIns[1].utcSeconds);
    }
}

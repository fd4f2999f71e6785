// The decisions every output format shares: the moment of a local time by
// the zone's rules, what a FIT file cannot hold, and the unit check.

#include "FixedDecimal.h"
#include "LocalClock.h"
#include "TestLocale.h"
#include "UnitCheck.h"
#include "UtcInstant.h"
#include "WeighInSelector.h"
#include "WeighInTime.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
WeighInTime Local(const std::string& date, const std::string& time)
{
    WeighInTime moment;
    EXPECT_TRUE(moment.ParseDate(date) && moment.ParseTime(time)) << date << " " << time;
    return moment;
}

std::int64_t Utc(const std::string& text)
{
    UtcInstant instant;
    EXPECT_TRUE(instant.Parse(text)) << text;
    return instant.seconds;
}

ConversionOptions Fit(WeightUnit unit, bool includeTime = false)
{
    ConversionOptions options;
    options.format = OutputFormat::Fit;
    options.weightUnit = unit;
    options.includeTime = includeTime;
    return options;
}

// Windows takes the zone from its settings, which the tests' run sets to
// New York (Wine reads it from TZ when it starts).
#ifdef _WIN32
#define NEW_YORK_TIME()
#else
#define NEW_YORK_TIME() ScopedTimeZone zone("America/New_York")
#endif
} // namespace

// Either side of each change the offset in force; the half hour skipped in
// spring as far after the change as it lies after its start; the half hour
// shown twice in autumn, the first time (daylight time).
TEST(LocalClock, LocalTimesBecomeTheMomentTheClockShowedThem)
{
    NEW_YORK_TIME();
    const struct
    {
        const char* date;
        const char* time;
        const char* utc;
    } cases[] = {
        {"03/14/2021", "01:59:59", "2021-03-14T06:59:59Z"},
        {"03/14/2021", "02:00:00", "2021-03-14T07:00:00Z"},
        {"03/14/2021", "02:30:00", "2021-03-14T07:30:00Z"},
        {"03/14/2021", "03:00:00", "2021-03-14T07:00:00Z"},
        {"11/07/2021", "00:59:59", "2021-11-07T04:59:59Z"},
        {"11/07/2021", "01:30:00", "2021-11-07T05:30:00Z"},
        {"11/07/2021", "02:00:00", "2021-11-07T07:00:00Z"},
        {"07/04/2023", "12:00:00", "2023-07-04T16:00:00Z"},
        {"12/31/2023", "23:59:59", "2024-01-01T04:59:59Z"},
#ifndef _WIN32
        // New York kept standard time until April in 2006.
        {"03/20/2006", "07:00:00", "2006-03-20T12:00:00Z"},
#endif
    };
    for (const auto& test : cases)
    {
        std::int64_t utc = 0;
        EXPECT_TRUE(LocalClock::ToUtc(Local(test.date, test.time), utc));
        EXPECT_EQ(utc, Utc(test.utc)) << test.date << " " << test.time;
    }
}

// Every time of a year that the clock showed comes back from its moment.
TEST(LocalClock, EveryTimeShownComesBackFromItsMoment)
{
    NEW_YORK_TIME();
    for (std::int64_t utc = Utc("2022-01-01T00:00:00Z"); utc < Utc("2023-01-01T00:00:00Z"); utc += 1799)
    {
        WeighInTime shown;
        ASSERT_TRUE(LocalClock::FromUtc(utc, shown));
        std::int64_t back = 0;
        ASSERT_TRUE(LocalClock::ToUtc(shown, back));
        WeighInTime again;
        ASSERT_TRUE(LocalClock::FromUtc(back, again));
        ASSERT_EQ(again.Key(true), shown.Key(true)) << utc;
        // Only the repeated hour has two moments: the first is taken.
        ASSERT_TRUE(back == utc || back == utc - 3600) << utc;
    }
}

// A weight is one a CSV file writes as more than 0.00.
TEST(WeighInSelector, AWeightIsWhatTwoDecimalsShowAboveZero)
{
    const double justBelow = std::nextafter(0.005, 0.0);
    const std::pair<double, const char*> cases[] = {
        {0.005, "0.01"}, {justBelow, "0.00"}, {0.004999, "0.00"}, {0.0, "0.00"}, {-3.0, "-3.00"},
        {0.01, "0.01"},  {180.0, "180.00"},
    };
    for (const auto& [weight, written] : cases)
    {
        std::string text;
        FixedDecimal::AppendFixed2(text, weight);
        EXPECT_EQ(text, written) << weight;
        EXPECT_EQ(WeighInSelector::IsWeight(weight), weight > 0 && text != "0.00") << weight;
    }
    EXPECT_FALSE(WeighInSelector::IsWeight(std::nan("")));
}

// No person has weighed more than 1,500 lb (680.39 kg): a weight above
// that is no weigh-in whichever unit the export is in, in a CSV and a FIT
// run alike; a weight a person can have but a FIT file cannot hold is
// left out of the FIT file only, and counted as such.
TEST(WeighInSelector, TheWeightLimitIsAPersonsWeightInEitherUnit)
{
    NEW_YORK_TIME();
    const std::string date = "01/15/23";
    const struct
    {
        WeightUnit unit;
        double weight;
        bool possible;   // kept in a CSV run
        bool fitHoldsIt; // kept in a FIT run too
    } cases[] = {
        {WeightUnit::Pounds, 1500, true, false},    {WeightUnit::Pounds, 1500.01, false, false},
        {WeightUnit::Pounds, 1444.7, true, true},   {WeightUnit::Kilograms, 680.38, true, false},
        {WeightUnit::Kilograms, 680.4, false, false}, {WeightUnit::Kilograms, 1000, false, false},
        {WeightUnit::Kilograms, 655.33, true, true},
    };
    for (const auto& test : cases)
    {
        for (const OutputFormat format : {OutputFormat::Csv, OutputFormat::Fit})
        {
            ConversionOptions options = Fit(test.unit);
            options.format = format;
            WeighInSelector selector(options);
            WeighIn weighIn;
            const bool kept = format == OutputFormat::Csv ? test.possible : test.fitHoldsIt;
            EXPECT_EQ(selector.FromRecord(&date, nullptr, test.weight, 0, 0, weighIn), kept) << test.weight;
            EXPECT_EQ(selector.Counts().impossible, test.possible ? 0 : 1) << test.weight;
            EXPECT_EQ(selector.Counts().weightOutOfRange, test.possible && !kept ? 1 : 0) << test.weight;
        }
        EXPECT_EQ(WeighInSelector::IsPersonsWeight(test.weight, test.unit), test.possible) << test.weight;
    }
}

// A FIT file holds 0.01 to 655.33 kg and dates from July 1998; what it
// cannot hold is counted and does not take the place of a later weigh-in
// of the same day.
TEST(WeighInSelector, FitLeavesOutWhatItCannotHoldAndCountsIt)
{
    NEW_YORK_TIME();
    WeighInSelector selector(Fit(WeightUnit::Kilograms));
    const struct
    {
        const char* date;
        double weight;
        bool kept;
    } cases[] = {
        {"01/01/2020", 655.34, false}, {"01/01/2020", 655.33, true}, {"01/02/2020", 0.004, false},
        {"01/02/2020", 0.006, true},   {"06/01/1998", 80, false},    {"12/01/1998", 80, true},
        {"01/01/2127", 80, false},
    };
    for (const auto& test : cases)
    {
        const std::string date = test.date;
        WeighIn weighIn;
        EXPECT_EQ(selector.FromRecord(&date, nullptr, test.weight, 0, 0, weighIn), test.kept)
            << test.date << " " << test.weight;
    }
    EXPECT_EQ(selector.Counts().written, 3);
    EXPECT_EQ(selector.Counts().weightOutOfRange, 1);
    EXPECT_EQ(selector.Counts().timeOutOfRange, 2);
    // 0.004 kg is 0.00 as a CSV file writes it: no weight at all.
    EXPECT_EQ(selector.Counts().withoutWeight, 1);
}

// The instant of a weigh-in is its own time of day even when only the
// first of each day is kept; pounds become kilograms exactly.
TEST(WeighInSelector, AWeighInOfTheDayKeepsItsTimeAndItsKilograms)
{
    NEW_YORK_TIME();
    WeighInSelector selector(Fit(WeightUnit::Pounds));
    const std::string date = "07/04/2023";
    const std::string morning = "07:15:30";
    const std::string evening = "19:00:00";
    WeighIn weighIn;
    ASSERT_TRUE(selector.FromRecord(&date, &morning, 180, 24.1, 21.5, weighIn));
    EXPECT_EQ(weighIn.utcSeconds, Utc("2023-07-04T11:15:30Z"));
    EXPECT_DOUBLE_EQ(weighIn.kilograms, 180 * 0.45359237);
    EXPECT_EQ(weighIn.weight, 180);
    EXPECT_FALSE(selector.FromRecord(&date, &evening, 181, 0, 0, weighIn));
    EXPECT_TRUE(WeighInSelector(Fit(WeightUnit::Pounds, true)).FromRecord(&date, &evening, 181, 0, 0, weighIn));

    // A Google Health reading keeps its exact instant; grams in the unit.
    WeighInSelector kilograms(Fit(WeightUnit::Kilograms));
    ASSERT_TRUE(kilograms.FromReading(Local("01/02/2024", "00:00:00"), 1704171600, 81646.6, 0, weighIn));
    EXPECT_EQ(weighIn.utcSeconds, 1704171600);
    EXPECT_DOUBLE_EQ(weighIn.weight, 81.6466);
    EXPECT_DOUBLE_EQ(weighIn.kilograms, 81.6466);
}

// The autumn hour that comes twice: two readings an hour apart show the
// same local time. A CSV line cannot tell them apart and keeps the first;
// a FIT file stores the instant and keeps both.
TEST(WeighInSelector, OnlyAFitFileKeepsBothReadingsOfTheRepeatedHour)
{
    const WeighInTime local = Local("10/25/2026", "01:30:00");
    for (const bool fit : {false, true})
    {
        ConversionOptions options = Fit(WeightUnit::Kilograms, true);
        options.format = fit ? OutputFormat::Fit : OutputFormat::Csv;
        WeighInSelector selector(options);
        WeighIn weighIn;
        EXPECT_TRUE(selector.FromReading(local, Utc("2026-10-25T00:30:00Z"), 81000, 0, weighIn));
        EXPECT_EQ(fit, selector.FromReading(local, Utc("2026-10-25T01:30:00Z"), 82000, 0, weighIn)) << fit;
        EXPECT_FALSE(selector.FromReading(local, Utc("2026-10-25T01:30:00Z"), 83000, 0, weighIn)) << fit;
        EXPECT_EQ(fit ? 1 : 2, selector.Counts().repeated) << fit;
    }
}

// On the night the clock springs forward a time it skipped is read as that
// far past the change, the same instant as a weigh-in an hour (in Lord Howe
// half an hour) later. They are two records of different local times: both
// are written, and only the same local time again is a repeat.
TEST(WeighInSelector, TwoLocalTimesOfTheSpringGapAreTwoWeighInsInEveryFormat)
{
    const struct
    {
        const char* zone;
        const char* date;
        const char* skipped;
        const char* later;
    } cases[] = {
        {"America/New_York", "03/10/24", "02:30:00", "03:30:00"},
#ifndef _WIN32
        // Windows takes the zone from its settings (New York in the tests).
        {"Europe/London", "03/31/24", "01:30:00", "02:30:00"},
        {"Australia/Lord_Howe", "10/06/24", "02:15:00", "02:45:00"},
        {"Pacific/Chatham", "09/29/24", "03:00:00", "04:00:00"},
        {"America/Sao_Paulo", "11/04/18", "00:30:00", "01:30:00"},
#endif
    };
    for (const auto& test : cases)
    {
#ifndef _WIN32
        ScopedTimeZone zone(test.zone);
#endif
        for (const OutputFormat format : {OutputFormat::Fit, OutputFormat::Csv})
        {
            ConversionOptions options = Fit(WeightUnit::Pounds, true);
            options.format = format;
            WeighInSelector selector(options);
            const std::string date = test.date;
            const std::string skipped = test.skipped;
            const std::string later = test.later;
            WeighIn first;
            WeighIn second;
            WeighIn again;
            EXPECT_TRUE(selector.FromRecord(&date, &skipped, 150, 0, 0, first)) << test.zone;
            EXPECT_TRUE(selector.FromRecord(&date, &later, 151, 0, 0, second)) << test.zone;
            EXPECT_FALSE(selector.FromRecord(&date, &skipped, 152, 0, 0, again)) << test.zone;
            // The two are one instant: otherwise this shows nothing.
            EXPECT_TRUE(first.instantKnown && second.instantKnown) << test.zone;
            EXPECT_EQ(first.utcSeconds, second.utcSeconds) << test.zone;
            EXPECT_EQ(selector.Counts().written, 2) << test.zone;
            EXPECT_EQ(selector.Counts().repeated, 1) << test.zone;
        }
    }
}

// Weight and BMI give the height: kilograms read as pounds make people of
// about a metre, pounds read as kilograms people of well over two.
TEST(UnitCheck, WarnsWhenMostWeighInsLookLikeTheOtherUnit)
{
    const struct
    {
        WeightUnit chosen;
        std::vector<std::pair<double, double>> weighIns; // weight, BMI
        bool warns;
    } cases[] = {
        // 1.75 m: 75 kg, BMI 24.5, or 165.35 lb.
        {WeightUnit::Pounds, {{165.35, 24.5}, {166, 24.6}}, false},
        {WeightUnit::Kilograms, {{75, 24.5}, {75.3, 24.6}}, false},
        {WeightUnit::Pounds, {{75, 24.5}, {75.3, 24.6}}, true},
        {WeightUnit::Kilograms, {{165.35, 24.5}, {166, 24.6}}, true},
        // No BMI, nothing to tell by.
        {WeightUnit::Pounds, {{75, 0}, {75.3, 0}}, false},
        // One odd record among consistent ones.
        {WeightUnit::Pounds, {{165.35, 24.5}, {166, 24.6}, {75, 24.5}}, false},
        // Heights no adult has in either unit: nothing to choose.
        {WeightUnit::Pounds, {{20, 24.5}}, false},
    };
    for (const auto& test : cases)
    {
        UnitCheck check(test.chosen);
        for (const auto& weighIn : test.weighIns)
            check.Add(weighIn.first, weighIn.second);
        EXPECT_EQ(check.LooksLikeOtherUnit(), test.warns) << test.weighIns.front().first;
        EXPECT_EQ(check.Warning("weight.json").empty(), !test.warns);
    }
    UnitCheck kilogramsAsPounds(WeightUnit::Pounds);
    kilogramsAsPounds.Add(75, 24.5);
    EXPECT_NE(kilogramsAsPounds.Warning("weight.json").Find("look like kilograms, but pounds were chosen"),
              wxNOT_FOUND);
    EXPECT_TRUE(kilogramsAsPounds.Warning("weight.json").StartsWith("weight.json:"));
}

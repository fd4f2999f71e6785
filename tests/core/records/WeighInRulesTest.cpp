// The decisions every output format shares: the moment of a local time by
// the zone's rules, what a FIT file cannot hold, and the unit check.

#include "FixedDecimal.h"
#include "LocalClock.h"
#include "TestLocale.h"
#include "UnitCheck.h"
#include "UtcInstant.h"
#include "WeighInSelector.h"
#include "WeighInTime.h"
#include "WeightUnits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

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
    ASSERT_TRUE(kilograms.FromReading(Local("01/02/2024", "00:00:00"), 1704171600, 81646.6, 0, 0, weighIn));
    EXPECT_EQ(weighIn.utcSeconds, 1704171600);
    EXPECT_DOUBLE_EQ(weighIn.weight, 81.6466);
    EXPECT_DOUBLE_EQ(weighIn.kilograms, 81.6466);
}

// Garmin puts a weigh-in on a calendar day by the account's zone: one
// without a time of day goes at local noon, which no zone moves to
// another day; a weigh-in with its time keeps it.
TEST(WeighInSelector, AWeighInWithoutTimeOfDayIsAtLocalNoon)
{
    NEW_YORK_TIME();
    const std::string date = "12/25/2022";
    const std::string unreadable = "25:99";
    const std::string midnight = "00:00:00";
    for (bool includeTime : {false, true})
    {
        WeighIn weighIn;
        ASSERT_TRUE(WeighInSelector(Fit(WeightUnit::Pounds, includeTime)).FromRecord(&date, nullptr, 170, 0, 0, weighIn));
        EXPECT_EQ(weighIn.utcSeconds, Utc("2022-12-25T17:00:00Z")) << includeTime;
        ASSERT_TRUE(WeighInSelector(Fit(WeightUnit::Pounds, includeTime)).FromRecord(&date, &unreadable, 170, 0, 0, weighIn));
        EXPECT_EQ(weighIn.utcSeconds, Utc("2022-12-25T17:00:00Z")) << includeTime;
        ASSERT_TRUE(WeighInSelector(Fit(WeightUnit::Pounds, includeTime)).FromRecord(&date, &midnight, 170, 0, 0, weighIn));
        EXPECT_EQ(weighIn.utcSeconds, Utc("2022-12-25T05:00:00Z")) << includeTime;
    }
}

// Both ends of the chosen dates are kept, on the local date; what lies
// outside is counted apart from everything else left out.
TEST(WeighInSelector, KeepsTheChosenDatesBothEndsIncluded)
{
    NEW_YORK_TIME();
    ConversionOptions options = Fit(WeightUnit::Pounds, true);
    options.fromDay = WeighInTime::DaysFromCivil(2019, 3, 1);
    options.toDay = WeighInTime::DaysFromCivil(2019, 12, 31);
    WeighInSelector selector(options);
    const struct
    {
        const char* date;
        const char* time;
        bool kept;
    } cases[] = {
        {"02/28/2019", "23:59:59", false}, {"03/01/2019", "00:00:00", true}, {"12/31/2019", "23:59:59", true},
        {"01/01/2020", "00:00:00", false}, {"07/01/2019", "08:00:00", true},
    };
    for (const auto& test : cases)
    {
        const std::string date = test.date, time = test.time;
        WeighIn weighIn;
        EXPECT_EQ(selector.FromRecord(&date, &time, 170, 0, 0, weighIn), test.kept) << test.date;
    }
    // A reading by its local date: 2020-01-01 00:30 UTC is still 2019 in New York.
    WeighIn weighIn;
    EXPECT_TRUE(selector.FromReading(Local("12/31/2019", "19:30:00"), Utc("2020-01-01T00:30:00Z"), 80000, 0, 0, weighIn));
    EXPECT_EQ(selector.Counts().written, 4);
    EXPECT_EQ(selector.Counts().outsideRange, 2);
    EXPECT_TRUE(selector.Counts().Remarks("weight.json").empty());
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
        EXPECT_TRUE(selector.FromReading(local, Utc("2026-10-25T00:30:00Z"), 81000, 0, 0, weighIn));
        EXPECT_EQ(fit, selector.FromReading(local, Utc("2026-10-25T01:30:00Z"), 82000, 0, 0, weighIn)) << fit;
        EXPECT_FALSE(selector.FromReading(local, Utc("2026-10-25T01:30:00Z"), 83000, 0, 0, weighIn)) << fit;
        EXPECT_EQ(fit ? 1 : 2, selector.Counts().repeated) << fit;
    }
}

// Weight and BMI give the height. Every adult from 1.42 m to 2.08 m, at
// any BMI from thin to heavy, is told right in either unit: the weights of
// one person in kilograms, and the same in pounds.
TEST(UnitCheck, TellsTheUnitOfEveryAdultFrom142To208Centimetres)
{
    for (int centimetres = 142; centimetres <= 208; ++centimetres)
    {
        for (double bmi : {16.0, 22.5, 30.0, 45.0})
        {
            const double metres = centimetres / 100.0;
            const double kilograms = bmi * metres * metres;
            UnitCheck inKilograms;
            inKilograms.Add(kilograms, bmi);
            UnitCheck inPounds;
            inPounds.Add(kilograms / WeightUnits::kKilogramsPerPound, bmi);
            EXPECT_EQ(inKilograms.Verdict(), WeightUnit::Kilograms) << centimetres << " cm, BMI " << bmi;
            EXPECT_EQ(inPounds.Verdict(), WeightUnit::Pounds) << centimetres << " cm, BMI " << bmi;
        }
    }
}

// The median decides; no BMI, heights no adult has, or a tie between the
// two middle weigh-ins give no answer.
TEST(UnitCheck, TheMedianHeightDecides)
{
    const struct
    {
        const char* what;
        std::vector<std::pair<double, double>> weighIns; // weight, BMI
        std::optional<WeightUnit> verdict;
    } cases[] = {
        // 1.75 m: 75 kg at BMI 24.5, or 165.35 lb.
        {"pounds", {{165.35, 24.5}, {166, 24.6}}, WeightUnit::Pounds},
        {"kilograms", {{75, 24.5}, {75.3, 24.6}}, WeightUnit::Kilograms},
        {"mostly pounds", {{165.35, 24.5}, {166, 24.6}, {75, 24.5}}, WeightUnit::Pounds},
        {"mostly kilograms", {{75, 24.5}, {75.3, 24.6}, {165.35, 24.5}}, WeightUnit::Kilograms},
        {"a tie", {{75, 24.5}, {165.35, 24.5}}, std::nullopt},
        {"no BMI", {{75, 0}, {75.3, 0}}, std::nullopt},
        {"nobody's height", {{20, 24.5}, {21, 24.5}}, std::nullopt},
        {"nothing", {}, std::nullopt},
    };
    for (const auto& test : cases)
    {
        UnitCheck check;
        for (const auto& weighIn : test.weighIns)
            check.Add(weighIn.first, weighIn.second);
        EXPECT_EQ(check.Verdict(), test.verdict) << test.what;
    }
}

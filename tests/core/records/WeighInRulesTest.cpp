// The decisions every output format shares: the moment of a local time by
// the zone's rules, what a FIT file cannot hold, and the unit check.

#include "CsvWeighInFormat.h"
#include "FitWeighInFormat.h"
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
#include <ctime>
#include <random>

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
        {"06/02/1998", 80, false},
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

// What a limit leaves out and what a CSV file writes are one: the value as
// written with two decimals (a fat of 99.995 is written 100.00, a BMI of
// -0.001 is written 0.00).
TEST(WeighInSelector, TheLimitsApplyToTheValueAsWritten)
{
    const std::string date = "01/15/23";
    const struct
    {
        WeightUnit unit;
        double weight, bmi, fat;
        const char* line; // nullptr: left out as no person's
    } cases[] = {
        {WeightUnit::Pounds, 180, 0, 99.995, nullptr},
        {WeightUnit::Pounds, 180, 0, 99.994, "2023-01-15,180.00,0.00,99.99\r\n"},
        {WeightUnit::Pounds, 180, 0, 100, nullptr},
        {WeightUnit::Pounds, 180, -0.0, -0.004, "2023-01-15,180.00,0.00,0.00\r\n"},
        {WeightUnit::Pounds, 180, -0.001, 0, "2023-01-15,180.00,0.00,0.00\r\n"},
        {WeightUnit::Pounds, 180, -0.005, 0, nullptr},
        {WeightUnit::Pounds, 180, 250.005, 0, "2023-01-15,180.00,250.00,0.00\r\n"},
        {WeightUnit::Pounds, 180, 250.0051, 0, nullptr},
        {WeightUnit::Pounds, 1500.004, 0, 0, "2023-01-15,1500.00,0.00,0.00\r\n"},
        {WeightUnit::Pounds, 1500.005, 0, 0, nullptr},
        {WeightUnit::Kilograms, 680.394, 0, 0, "2023-01-15,680.39,0.00,0.00\r\n"},
        {WeightUnit::Kilograms, 680.3951, 0, 0, nullptr},
    };
    for (const auto& test : cases)
    {
        ConversionOptions options;
        options.weightUnit = test.unit;
        WeighInSelector selector(options, false);
        WeighIn weighIn;
        const bool kept = selector.FromRecord(&date, nullptr, test.weight, test.bmi, test.fat, weighIn);
        EXPECT_EQ(kept, test.line != nullptr) << test.weight << " " << test.bmi << " " << test.fat;
        EXPECT_EQ(selector.Counts().impossible, kept ? 0 : 1);
        if (!kept)
            continue;
        std::string line;
        CsvWeighInFormat(false).Append(weighIn, line);
        EXPECT_EQ(line, test.line);
    }
}

// A weigh-in is dated from 1900 (weights copied from paper records) to
// tomorrow (a clock or zone a little behind the scale's); other dates are
// broken records, counted as such, in every format: a FIT run does not
// count them as dates it cannot hold, nor as repeats.
TEST(WeighInSelector, LeavesOutDatesBefore1900OrAfterTomorrow)
{
    NEW_YORK_TIME();
    auto dateFromToday = [](int days) {
        const std::time_t now = std::time(nullptr);
        WeighInTime today;
        EXPECT_TRUE(LocalClock::FromUtc(now, today));
        int year = 0, month = 0, day = 0;
        WeighInTime::CivilFromDays(today.Days() + days, year, month, day);
        return std::to_string(month) + "/" + std::to_string(day) + "/" + std::to_string(year);
    };
    const struct
    {
        std::string date;
        bool kept;
    } cases[] = {
        {"12/31/1899", false}, {"01/01/1900", true},  {"01/01/1001", false},
        {"09/20/9214", false}, {"09/20/9214", false}, {"01/01/2127", false},
        {"01/01/2127", false}, {dateFromToday(1), true}, {dateFromToday(2), false},
    };
    for (const OutputFormat format : {OutputFormat::Csv, OutputFormat::Fit})
    {
        ConversionOptions options;
        options.format = format;
        options.includeTime = true;
        WeighInSelector selector(options);
        int written = 0;
        for (const auto& test : cases)
        {
            const std::string time = "08:00:00";
            WeighIn weighIn;
            const bool keep = test.kept && (format == OutputFormat::Csv || test.date != "01/01/1900");
            EXPECT_EQ(selector.FromRecord(&test.date, &time, 80, 0, 0, weighIn), keep) << test.date;
            written += keep ? 1 : 0;
        }
        EXPECT_EQ(selector.Counts().outOfDates, 7);
        EXPECT_EQ(selector.Counts().written, written);
        EXPECT_EQ(selector.Counts().repeated, 0);
        EXPECT_EQ(selector.Counts().timeOutOfRange, format == OutputFormat::Fit ? 1 : 0);
    }
}

// CSV and FIT write one rounding of the number a weigh-in holds: the
// weight in kilograms and the fat of a FIT file are the hundredths the CSV
// file writes (29.615, the double 29.61499..., is 29.61 in both).
TEST(WeighInFormats, CsvAndFitWriteTheSameHundredths)
{
    std::mt19937 random(26);
    std::uniform_int_distribution<int> thousandths(1000, 300000);
    for (int round = 0; round < 100000; ++round)
    {
        WeighIn weighIn;
        weighIn.instantKnown = true;
        weighIn.utcSeconds = 1700000000;
        weighIn.weight = weighIn.kilograms = round == 0 ? 29.615 : thousandths(random) / 1000.0;
        weighIn.fat = round == 0 ? 29.615 : thousandths(random) % 60000 / 1000.0 + 1;
        weighIn.bmi = 0;
        std::string line;
        CsvWeighInFormat(false).Append(weighIn, line);
        FitWeighInFormat format;
        std::string body;
        format.Append(weighIn, body);
        std::string head;
        std::string tail;
        format.Frame(body, head, tail);
        // "date,weight,bmi,fat" against the data message that ends the
        // file's messages: its local type, the timestamp, the weight and
        // the fat, little-endian.
        ASSERT_GT(head.size(), 9u);
        const std::string fit = head.substr(head.size() - 9);
        auto field = [&fit](std::size_t at) {
            return static_cast<unsigned char>(fit[at]) | static_cast<unsigned char>(fit[at + 1]) << 8;
        };
        auto hundredths = [](const std::string& text) {
            std::string digits = text;
            digits.erase(digits.find('.'), 1);
            return std::stoi(digits);
        };
        const std::size_t weightAt = line.find(',') + 1;
        const std::size_t bmiAt = line.find(',', weightAt) + 1;
        const std::size_t fatAt = line.find(',', bmiAt) + 1;
        ASSERT_EQ(field(5), hundredths(line.substr(weightAt, bmiAt - 1 - weightAt))) << line;
        ASSERT_EQ(field(7), hundredths(line.substr(fatAt, line.size() - 2 - fatAt))) << line;
    }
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

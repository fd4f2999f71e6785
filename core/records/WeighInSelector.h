#pragma once

#include "ConversionOptions.h"
#include "RecordCounts.h"
#include "WeighIn.h"
#include "WeighInKeySet.h"

#include <string>

// Decides, for one export file, which of its records are weigh-ins and what
// each one is: its local time and instant, its weight in the export's unit
// and in kilograms, its BMI and fat. Records are given in file order; the
// first for each date is kept, or with the time option the first for each
// date and time. Every output format is written from what this gives, so
// that a CSV and a FIT file of the same options hold the same weigh-ins
// (a FIT file leaves out only what it cannot hold: see FitLimits).
class WeighInSelector
{
public:
    // Without `instants` no weigh-in's instant is worked out (instantKnown
    // stays false), for a format that writes none; a FIT file needs them.
    explicit WeighInSelector(const ConversionOptions& options, bool instants = true);

    // A Fitbit record, from its members: the texts of "date" and "time"
    // when they are strings (null otherwise) and the values of "weight"
    // (in the export's unit), "bmi" and "fat" when they are numbers (0
    // otherwise). True, with `weighIn` set, when it gives a weigh-in;
    // false for a record with no usable date, no weight above 0.00, a
    // weight, BMI or body fat no person has, a date before 1900 or after
    // tomorrow, or the date (and time) of one kept before.
    bool FromRecord(const std::string* dateText, const std::string* timeText, double weight, double bmi, double fat,
                    WeighIn& weighIn);

    // A reading taken at an exact instant (a Google Health timestamp), at
    // the local time `local`, its weight in grams and its BMI (0: none),
    // under the same rules.
    bool FromReading(const WeighInTime& local, std::int64_t utcSeconds, double grams, double bmi, double fat,
                     WeighIn& weighIn);

    // The number that is the same for two weigh-ins exactly when an output
    // of `options` cannot tell them apart: of the same local day, or with
    // the time option the same local date and time (with FIT, for two
    // Google Health readings, the same instant).
    static std::uint64_t KeyOf(const WeighIn& weighIn, const ConversionOptions& options);

    // The records given so far and what became of them.
    const RecordCounts& Counts() const { return m_counts; }

    // True when `weight` makes a weigh-in: above 0.00 as a CSV file writes
    // it (a weight written as 0.00 is no weigh-in).
    static bool IsWeight(double weight);
    // True when `weight`, given in `unit`, is no more than any person has
    // weighed, as written with two decimals.
    static bool IsPersonsWeight(double weight, WeightUnit unit);
    // True for a BMI a person can have (0 for none), as written.
    static bool IsBmi(double bmi);
    // True for a body-fat percentage a person can have (0 for none), as
    // written: at most 99.99.
    static bool IsBodyFat(double percent);

private:
    bool Keep(WeighIn& weighIn);

    ConversionOptions m_options;
    bool m_instants;
    WeighInKeySet m_kept;
    RecordCounts m_counts;
    std::int64_t m_firstDay; // the days weigh-ins may be dated, as WeighInTime::Days counts them
    std::int64_t m_lastDay;
};

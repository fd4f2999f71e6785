#pragma once

#include "ConversionOptions.h"
#include "CsvWeighInFormat.h"
#include "WeighInSelector.h"

#include <nlohmann/json.hpp>

#include <string>

class WeighInTime;

// Turns the weigh-in records of one file into the bytes of their output:
// WeighInSelector decides which records are weigh-ins and what each one
// is, and a WeighInFormat writes them (CSV data lines unless told).
class WeightLineFormatter
{
public:
    // CSV lines, weights in pounds.
    explicit WeightLineFormatter(bool includeTime);
    // The weigh-ins chosen under `options`, written by `format`, which
    // must outlive this.
    WeightLineFormatter(const ConversionOptions& options, WeighInFormat& format);

    // Appends the record's bytes (a CSV line, ending CR LF) to `lines`.
    // Nothing is appended for a record that is not an object, has no
    // usable date, has no weight above 0.00 (a weight missing or not a
    // JSON number is none), or repeats a date text already written.
    void AppendRecord(const nlohmann::ordered_json& record, std::string& lines);

    // As AppendRecord, for an object record whose members were read
    // elsewhere: the texts of "date" and "time" when they are strings
    // (null otherwise) and the values of "weight", "bmi" and "fat" when
    // they are numbers (0 otherwise).
    void AppendRecordFields(const std::string* dateText, const std::string* timeText, double weight, double bmi,
                            double fat, std::string& lines);

    // Appends the bytes of one reading taken at an exact instant (a Google
    // Health file), with its BMI (0: none), under the same rules; true
    // when they were appended.
    bool AppendReading(const WeighInTime& local, std::int64_t utcSeconds, double grams, double bmi, double fat,
                       std::string& lines);

    // The records given so far and what became of them.
    const RecordCounts& Counts() const { return m_selector.Counts(); }

    // True when `weight` makes a weigh-in: above 0.00 as it is written (a
    // weight written as 0.00 is no weigh-in) and no more than any person
    // has weighed, `weight` given in `unit`.
    static bool IsWeight(double weight, WeightUnit unit = WeightUnit::Pounds)
    {
        return WeighInSelector::IsWeight(weight) && WeighInSelector::IsPersonsWeight(weight, unit);
    }
    // True for a body-fat percentage a person can have (0 for none).
    static bool IsBodyFat(double percent) { return WeighInSelector::IsBodyFat(percent); }

private:
    CsvWeighInFormat m_csv; // the format unless one is given
    WeighInFormat& m_format;
    WeighInSelector m_selector;
    WeighIn m_weighIn;
};

#pragma once

#include "RecordCounts.h"
#include "WeighInKeySet.h"

#include <nlohmann/json.hpp>

#include <string>

class WeighInTime;

// Turns the weigh-in records of one file into CSV data lines, keeping only
// the first record for each date text (date, or date and time).
class WeightLineFormatter
{
public:
    explicit WeightLineFormatter(bool includeTime);

    // Appends the record's line, ending CR LF, to `lines`. Nothing is
    // appended for a record that is not an object, has no usable date, has
    // no weight above 0.00 (a weight missing or not a JSON number is none),
    // or repeats a date text already written.
    void AppendRecord(const nlohmann::ordered_json& record, std::string& lines);

    // As AppendRecord, for an object record whose members were read
    // elsewhere: the texts of "date" and "time" when they are strings
    // (null otherwise) and the values of "weight", "bmi" and "fat" when
    // they are numbers (0 otherwise).
    void AppendRecordFields(const std::string* dateText, const std::string* timeText, double weight, double bmi,
                            double fat, std::string& lines);

    // The records given so far and what became of them.
    const RecordCounts& Counts() const { return m_counts; }

    // Appends the line of one weigh-in read from elsewhere (a Google Health
    // file), under the same rules; true when its line was appended.
    bool AppendWeighIn(const WeighInTime& moment, double weight, double bmi, double fat, std::string& lines);

    // True when `weight` makes a weigh-in: above 0.00 as it is written (a
    // weight written as 0.00 is no weigh-in) and no more than any person
    // has weighed.
    static bool IsWeight(double weight);
    // True for a body-fat percentage a person can have (0 for none).
    static bool IsBodyFat(double percent);

private:
    // Writes `weight` as it appears in a line; true when it is a weight.
    static bool WeightText(double weight, std::string& text);

    bool m_includeTime;
    WeighInKeySet m_written;
    std::string m_weightText;
    RecordCounts m_counts;
};

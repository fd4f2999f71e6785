#pragma once

#include "RecordCounts.h"

#include <nlohmann/json.hpp>

#include <set>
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

    // The records given so far and what became of them.
    const RecordCounts& Counts() const { return m_counts; }

    // Appends the line of one weigh-in read from elsewhere (a Google Health
    // file), under the same rules; true when its line was appended.
    bool AppendWeighIn(const WeighInTime& moment, double weight, double bmi, double fat, std::string& lines);

private:
    bool m_includeTime;
    // Kept as plain bytes: the toolkit's strings do not survive running out
    // of memory, which must stay an error of this one file.
    std::set<std::string> m_writtenDates;
    std::string m_dateText;
    std::string m_weightText;
    RecordCounts m_counts;
};

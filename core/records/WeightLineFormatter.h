#pragma once

#include "ConversionOptions.h"
#include "WeighInSelector.h"
#include "WeighInSink.h"

#include <string>

class WeighInTime;

// Turns the weigh-in records of one file into its weigh-ins:
// WeighInSelector decides which records are weigh-ins and what each one
// is, and each is handed to a sink (a format writing it, or a list).
class WeightLineFormatter
{
public:
    // `sink` must outlive this. `instants`: whether the sink needs each
    // weigh-in's instant in UTC (WeighIn::utcSeconds), which costs time on
    // large files; a FIT file always gets them.
    WeightLineFormatter(const ConversionOptions& options, WeighInSink& sink, bool instants);

    // Hands the sink the weigh-in of one record: the texts of "date" and
    // "time" when they are strings (null otherwise) and the values of
    // "weight", "bmi" and "fat" when they are numbers (0 otherwise); a
    // record that is not an object has none of them. Nothing is handed on
    // for a record that has no usable date, has no weight above 0.00, or
    // repeats a date (or date and time) already taken.
    void TakeRecord(const std::string* dateText, const std::string* timeText, double weight, double bmi,
                    double fat);

    // The same for one reading taken at an exact instant (a Google Health
    // file), with its BMI (0: none); true when it was handed on.
    bool TakeReading(const WeighInTime& local, std::int64_t utcSeconds, double grams, double bmi, double fat);

    // The records given so far and what became of them.
    const RecordCounts& Counts() const { return m_selector.Counts(); }

private:
    WeighInSink& m_sink;
    WeighInSelector m_selector;
    WeighIn m_weighIn;
};

#pragma once

#include "AppleHealthTime.h"
#include "ConversionOptions.h"
#include "RecordCounts.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

class WeighInSink;

// The records of a Health app export that weigh-ins are made of: body
// mass, BMI, body fat and height, each with its own unit and time. They
// are a tiny part of an export (a few thousand among millions of heart
// rates and steps), so they are kept as read and made into weigh-ins once
// the document has been read to its end.
//
// One weigh-in is often written several times, by the scale's app and by
// the apps that copy from it, seconds apart and each with its own source:
// records of the same mass within two minutes of the first of them are
// one weigh-in, at the time of that first one. Its BMI and body fat are
// those of records at the instant of any of its records, from any source;
// without a BMI one is worked out from the height nearest its date within
// a year, as for Google Health readings.
class AppleHealthRecords
{
public:
    enum class Type
    {
        BodyMass,
        BodyMassIndex,
        BodyFat,
        Height
    };

    // Two minutes: how far apart the copies of one weigh-in may lie.
    static constexpr std::int64_t kSameWeighInSeconds = 120;
    // Masses this close, in kilograms, are the same mass written in two
    // units or roundings (0.1 lb is 0.045 kg).
    static constexpr double kSameMassKilograms = 0.05;

    // One record from its attributes, as the document gives them. A mass
    // is in "kg", "g", "lb" or "st"; a BMI in "count"; body fat in "%", as
    // a fraction (0.215 is 21.5 %); a height in "cm", "m", "mm", "in" or
    // "ft". False, counted as unreadable, for any other unit, a value that
    // is no finite number, or a time not written as the export writes it.
    bool Add(Type type, std::string_view unit, std::string_view value, std::string_view startDate);

    // The unit most body-mass records are in (grams and kilograms are
    // kilograms, stones and pounds pounds; kilograms when as many are in
    // each); none without a body-mass record.
    std::optional<WeightUnit> MostCommonUnit() const;

    // Hands the weigh-ins to `sink` in time order, chosen under `options`
    // (WeighInSelector: one a day without the time option, the date range,
    // the limits of what a person weighs, FIT's range), their weights in
    // the options' unit; what became of them is returned.
    RecordCounts WeighIns(const ConversionOptions& options, WeighInSink& sink) const;

    // The body-mass records read, and the records of the four types that
    // could not be read.
    std::size_t MassCount() const { return m_masses.size(); }
    int Unreadable() const { return m_unreadable; }

private:
    struct Mass
    {
        AppleHealthTime time;
        double kilograms = 0;
    };
    struct WeighInGroup
    {
        std::size_t first; // index into the masses, sorted by time
        std::vector<std::int64_t> instants;
    };

    std::vector<WeighInGroup> Groups(const std::vector<Mass>& sorted) const;
    double ValueAt(const std::map<std::int64_t, double>& values, const WeighInGroup& group) const;

    std::vector<Mass> m_masses;
    std::map<std::int64_t, double> m_bmi;     // by instant: the first of each
    std::map<std::int64_t, double> m_fat;     // percent, by instant: the first of each
    std::map<std::int64_t, double> m_heights; // metres, by local day: the first of each
    int m_pounds = 0;                         // body-mass records in pounds or stones
    int m_kilograms = 0;                      // in kilograms or grams
    int m_unreadable = 0;
};

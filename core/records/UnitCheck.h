#pragma once

#include "ConversionOptions.h"

#include <optional>

// Tells the unit of an export's weights from their BMI. A weigh-in's
// weight and BMI give the height of the person: height = sqrt(weight in
// kg / BMI). Read as kilograms, weights in pounds give heights 1.485 times
// (the square root of 1 / 0.45359237) too tall. The median of the heights
// read as kilograms decides: at most kCutOff, kilograms; above it, pounds.
// The cut-off is the geometric middle between the tallest height served
// in kilograms (2.08 m) and the shortest served in pounds (1.42 m, read
// as 2.108 m), so that both readings of every adult from 1.42 m to 2.08 m
// fall on their own side.
class UnitCheck
{
public:
    // A weigh-in's weight, as the export gives it in either unit, and its
    // BMI (0: none, and the weigh-in says nothing).
    void Add(double weight, double bmi);
    // Adds what `other` was given.
    void Merge(const UnitCheck& other);

    bool HasBmi() const { return Given() > 0; }
    // The unit the median height says, or none: no BMI, or a median height
    // that no adult has in either unit, or the two middle weigh-ins of an
    // even count on different sides.
    std::optional<WeightUnit> Verdict() const;

    // Heights in metres that adults have. The national means of adult
    // height range from 149.4 cm (women of Guatemala) to 182.5 cm (men of
    // the Netherlands), with a standard deviation of about 7 cm (NCD Risk
    // Factor Collaboration, "A century of trends in adult human height",
    // eLife 2016;5:e13410). 1.30 m lies about 2.8 deviations below the
    // shortest mean, 2.20 m more than 5 above the tallest.
    static constexpr double kShortestAdult = 1.30;
    static constexpr double kTallestAdult = 2.20;
    // Every height in this range is told right in either unit.
    static constexpr double kShortestServed = 1.42;
    static constexpr double kTallestServed = 2.08;
    // A height in pounds read as kilograms is this many times too tall.
    static double PoundsReadAsKilograms();
    static double CutOff();

private:
    // Heights read as kilograms: too short for an adult, kilograms,
    // pounds, too tall for an adult in pounds.
    enum Band
    {
        TooShort,
        Kilograms,
        Pounds,
        TooTall,
        kBands
    };
    int Given() const;
    Band BandAt(int index) const;

    int m_counts[kBands] = {0, 0, 0, 0};
};

#pragma once

#include "ConversionOptions.h"

#include <wx/string.h>

// Catches weights read in the wrong unit. A weigh-in's weight and BMI give
// the height of the person: height = sqrt(weight in kg / BMI). Weights in
// kilograms read as pounds give heights about 1.5 times too short; pounds
// read as kilograms, 1.5 times too tall. When most weigh-ins of a file give
// a height no adult has in the chosen unit and an ordinary one in the
// other, the file's weights look like the other unit.
class UnitCheck
{
public:
    explicit UnitCheck(WeightUnit chosen) : m_chosen(chosen) {}

    // A weigh-in's weight, in the chosen unit, and BMI (0: none).
    void Add(double weight, double bmi);

    // True when the weights look like the other unit.
    bool LooksLikeOtherUnit() const;

    // The warning for `file` when they do, or an empty string.
    wxString Warning(const wxString& file) const;

    // Heights in metres that adults have. The national means of adult
    // height range from 149.4 cm (women of Guatemala) to 182.5 cm (men of
    // the Netherlands), with a standard deviation of about 7 cm (NCD Risk
    // Factor Collaboration, "A century of trends in adult human height",
    // eLife 2016;5:e13410). 1.30 m lies about 2.8 deviations below the
    // shortest mean, 2.20 m more than 5 above the tallest.
    static constexpr double kShortestAdult = 1.30;
    static constexpr double kTallestAdult = 2.20;

private:
    WeightUnit m_chosen;
    int m_withBmi = 0;     // weigh-ins with a BMI
    int m_otherUnit = 0;   // of those, looking like the other unit
};

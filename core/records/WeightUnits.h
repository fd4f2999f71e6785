#pragma once

#include "ConversionOptions.h"

// Weights between the units of the exports and of the outputs. A pound is
// 0.45359237 kg exactly (international yard and pound, 1959).
namespace WeightUnits
{
constexpr double kKilogramsPerPound = 0.45359237;
constexpr double kGramsPerPound = 453.59237;

// `grams` in `unit` (an undecided unit reads pounds).
inline double FromGrams(double grams, WeightUnit unit)
{
    return unit == WeightUnit::Kilograms ? grams / 1000.0 : grams / kGramsPerPound;
}

// A weight given in `unit`, in kilograms.
inline double ToKilograms(double weight, WeightUnit unit)
{
    return unit == WeightUnit::Kilograms ? weight : weight * kKilogramsPerPound;
}
} // namespace WeightUnits

/*
 * Turns each weigh-in into the height it implies and counts it in one of four height bands.
 * Because the bands are in ascending order, running totals find the band of the median without
 * storing or sorting heights. Add and Merge only raise counts, so their order does not matter, and
 * Verdict can be asked at any point.
 */
#include "UnitCheck.h"

#include "WeightUnits.h"

#include <cmath>

double UnitCheck::PoundsReadAsKilograms()
{
    return 1 / std::sqrt(WeightUnits::kKilogramsPerPound);
}

double UnitCheck::CutOff()
{
    // The root of 2.08 × 2.108, about 2.094 m.
    return std::sqrt(kTallestServed * kShortestServed * PoundsReadAsKilograms());
}

void UnitCheck::Add(double weight, double bmi)
{
    // The negated comparisons also turn away NaN, which fails every comparison.
    if (!(bmi > 0) || !(weight > 0) || !std::isfinite(bmi) || !std::isfinite(weight))
        return;
    const double height = std::sqrt(weight / bmi); // the weight read as kilograms
    static const double cutOff = CutOff();
    static const double tallestInPounds = kTallestAdult * PoundsReadAsKilograms();
    if (height < kShortestAdult)
        ++m_counts[TooShort];
    else if (height <= cutOff)
        ++m_counts[Kilograms];
    else if (height <= tallestInPounds)
        ++m_counts[Pounds];
    else
        ++m_counts[TooTall];
}

void UnitCheck::Merge(const UnitCheck& other)
{
    for (int band = 0; band < kBands; ++band)
        m_counts[band] += other.m_counts[band];
}

int UnitCheck::Given() const
{
    int given = 0;
    for (int count : m_counts)
        given += count;
    return given;
}

// The band of the `index`th height in ascending order.
UnitCheck::Band UnitCheck::BandAt(int index) const
{
    int below = 0;
    for (int band = 0; band < kBands; ++band)
    {
        below += m_counts[band];
        if (index < below)
            return static_cast<Band>(band);
    }
    return TooTall;
}

std::optional<WeightUnit> UnitCheck::Verdict() const
{
    const int given = Given();
    if (given == 0)
        return std::nullopt;
    // Indices count from 0: four heights have middles 1 and 2, five have 2 twice.
    const Band lower = BandAt((given - 1) / 2);
    if (lower != BandAt(given / 2))
        return std::nullopt;
    switch (lower)
    {
    case Kilograms:
        return WeightUnit::Kilograms;
    case Pounds:
        return WeightUnit::Pounds;
    default:
        return std::nullopt;
    }
}

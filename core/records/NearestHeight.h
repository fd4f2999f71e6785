#pragma once

#include <cstdint>
#include <map>

// A BMI for a weigh-in that carries none, from a height the same person's
// records give: the height of the day nearest the weigh-in's, within a year
// either side (the earlier of two as near), as Google Health readings take
// it from the Fitbit weigh-ins and Apple Health weigh-ins from the export's
// height records.
namespace NearestHeight
{
// How far from the weigh-in, in days, a height is taken.
constexpr int kDays = 365;

// kilograms / height², with the height of `metresByDay` (by day number)
// nearest `day`; 0 when none lies within kDays or the weight or the height
// is no positive number.
double Bmi(const std::map<std::int64_t, double>& metresByDay, std::int64_t day, double kilograms);
} // namespace NearestHeight

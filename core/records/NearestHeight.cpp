/*
 * Finds the height with one ordered lookup, as only the entries on either side of the day can be
 * nearest.
 */
#include "NearestHeight.h"

#include <cstdlib>
#include <iterator>

namespace NearestHeight
{
double Bmi(const std::map<std::int64_t, double>& metresByDay, std::int64_t day, double kilograms)
{
    if (metresByDay.empty() || !(kilograms > 0))
        return 0;
    const auto after = metresByDay.lower_bound(day);
    auto nearest = after;
    if (after != metresByDay.begin())
    {
        const auto before = std::prev(after);
        // end() is tested first, as it has no day to read; for day 10, days 8 and 12 tie and 8
        // wins.
        if (nearest == metresByDay.end() || day - before->first <= nearest->first - day)
            nearest = before;
    }
    if (std::llabs(nearest->first - day) > kDays || !(nearest->second > 0))
        return 0;
    return kilograms / (nearest->second * nearest->second);
}
} // namespace NearestHeight

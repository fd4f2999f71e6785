#pragma once

#include "WeighInTime.h"

#include <cstdint>
#include <string_view>

// The time of a Health app record as its export writes it,
// "2019-03-04 07:12:44 -0500": the local date and time at which it was
// taken, then the offset from UTC in force there. Both the local time and
// the exact instant come from the text alone; the computer's time-zone
// rules play no part.
struct AppleHealthTime
{
    WeighInTime local;
    std::int64_t utcSeconds = 0;

    // Reads exactly that form (the offset's sign "+" or "-", four digits,
    // at most 18 hours); false, leaving the value as it was, otherwise.
    bool Parse(std::string_view text);
};

#pragma once

#include <cstdint>

class WeighInTime;

// The wall-clock time of the computer's time zone at a moment given in
// UTC, with the daylight-saving rules in force at that moment taken from
// the system's time-zone data.
namespace LocalClock
{
// False when the system cannot say (a moment out of its range).
bool FromUtc(std::int64_t utcSeconds, WeighInTime& local);
} // namespace LocalClock

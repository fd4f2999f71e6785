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

// The moment, in seconds since 1970-01-01 00:00:00 UTC, at which the
// computer's clock showed `local`, by the rules in force then. A time
// that the clock skipped (the hour lost when daylight-saving time begins)
// is read with the offset from UTC in force before the change, so that
// it lands as far after the change as it lies after its start: 02:30 on
// a night that jumps from 02:00 to 03:00 is 03:30 daylight time. A time
// the clock showed twice (the hour repeated when it ends) is the first of
// the two, in daylight time. False when the system cannot say.
bool ToUtc(const WeighInTime& local, std::int64_t& utcSeconds);
} // namespace LocalClock

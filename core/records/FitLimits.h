#pragma once

#include <cstdint>

// What a FIT file can hold, from Garmin's FIT protocol and profile
// (developer.garmin.com/fit/protocol, Profile.xlsx of the FIT SDK).
namespace FitLimits
{
// date_time counts seconds since 1989-12-31 00:00:00 UTC, this many
// seconds after 1970-01-01 00:00:00 UTC.
constexpr std::int64_t kEpochUnixSeconds = 631065600;
// A date_time below 0x10000000 is a device's time since power-on, not a
// date; 0xFFFFFFFF is the invalid value.
constexpr std::int64_t kFirstTimestamp = 0x10000000;
constexpr std::int64_t kLastTimestamp = 0xFFFFFFFE;
// weight_scale.weight: uint16, scale 100 (kg); 0xFFFF is invalid and
// 0xFFFE means "calculating", so 655.33 kg is the most a weigh-in can be.
constexpr long kLargestWeight = 0xFFFD;

// The FIT timestamp of `utcSeconds`, or false when FIT cannot hold it.
inline bool Timestamp(std::int64_t utcSeconds, std::uint32_t& timestamp)
{
    const std::int64_t fit = utcSeconds - kEpochUnixSeconds;
    if (fit < kFirstTimestamp || fit > kLastTimestamp)
        return false;
    timestamp = static_cast<std::uint32_t>(fit);
    return true;
}
} // namespace FitLimits

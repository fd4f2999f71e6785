#pragma once

#include <cstdint>
#include <string>

// A moment as seconds and nanoseconds since 1970-01-01 00:00:00 UTC, read
// from an ISO 8601 timestamp such as "2026-05-27T05:33:27Z" or
// "2026-05-27T05:33:27.125Z".
struct UtcInstant
{
    std::int64_t seconds = 0;
    std::int32_t nanoseconds = 0;

    // Reads "YYYY-MM-DDTHH:MM:SS", optional fractional seconds (digits past
    // the ninth are dropped), then "Z" or an offset "+HH:MM" / "-HH:MM"
    // taken off to give UTC. The whole text must be that; false otherwise,
    // leaving the value as it was.
    bool Parse(const std::string& text);

    bool operator<(const UtcInstant& other) const
    {
        return seconds != other.seconds ? seconds < other.seconds : nanoseconds < other.nanoseconds;
    }
    bool operator==(const UtcInstant& other) const
    {
        return seconds == other.seconds && nanoseconds == other.nanoseconds;
    }
};

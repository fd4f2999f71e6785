#pragma once

#include <charconv>
#include <cmath>
#include <string_view>

// The whole text a finite number as an export writes it ("82.3", "0.215",
// "70200.0"): read without the locale's decimal separator, and nothing may
// follow it.
inline bool ParsePlainNumber(std::string_view text, double& value)
{
    const char* end = text.data() + text.size();
    const std::from_chars_result result = std::from_chars(text.data(), end, value);
    return !text.empty() && result.ec == std::errc() && result.ptr == end && std::isfinite(value);
}

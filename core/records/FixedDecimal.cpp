#include "FixedDecimal.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{
// Below this magnitude the value in hundredths fits a 64-bit integer.
const double kFastLimit = 9e16;

// |value| × `factor` (at most 128) rounded to nearest with ties to even;
// false when it is too large for this. The value is its significand (53
// bits) times a power of two, so the significand times the factor (60 bits
// at most) shifted by that power, rounding the bits shifted out, is the
// exactly rounded result in integers alone, whatever the floating-point
// unit's settings.
bool RoundMagnitude(double value, unsigned factor, std::uint64_t& number)
{
    if (!(std::fabs(value) < kFastLimit))
        return false;
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t significand = bits & ((std::uint64_t(1) << 52) - 1);
    if (biased != 0)
        significand |= std::uint64_t(1) << 52;
    const int shift = (biased != 0 ? biased : 1) - 1075; // value = significand * 2^shift
    const std::uint64_t product = significand * factor;
    number = 0;
    if (shift >= 0)
        number = product << shift; // below kFastLimit * 128 < 2^63
    else if (shift > -61)
    {
        const int dropped = -shift;
        number = product >> dropped;
        const std::uint64_t rest = product & ((std::uint64_t(1) << dropped) - 1);
        const std::uint64_t half = std::uint64_t(1) << (dropped - 1);
        if (rest > half || (rest == half && (number & 1) != 0))
            ++number;
    }
    // else: below 2^60 * 2^-61, less than half a unit: 0.
    return true;
}

// The value in hundredths written with two decimals; false when it is too
// large for this. A value that rounds to zero is written without its sign:
// -0.001 is 0.00 as a number, as every limit takes it.
bool PutHundredths(char* text, std::size_t& length, double value)
{
    std::uint64_t number = 0;
    if (!RoundMagnitude(value, 100, number))
        return false;
    static const char kPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                 "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                 "8081828384858687888990919293949596979899";
    char digits[24];
    char* first = digits + sizeof digits - 2;
    std::memcpy(first, kPairs + 2 * (number % 100), 2);
    *--first = '.';
    std::uint64_t whole = number / 100;
    for (; whole >= 100; whole /= 100)
    {
        first -= 2;
        std::memcpy(first, kPairs + 2 * (whole % 100), 2);
    }
    if (whole >= 10)
    {
        first -= 2;
        std::memcpy(first, kPairs + 2 * whole, 2);
    }
    else
        *--first = static_cast<char>('0' + whole);
    char* out = text;
    if (std::signbit(value) && number != 0)
        *out++ = '-';
    const std::size_t count = static_cast<std::size_t>(digits + sizeof digits - first);
    std::memcpy(out, first, count);
    out += count;
    length = static_cast<std::size_t>(out - text);
    return true;
}
} // namespace

namespace FixedDecimal
{
bool Round(double value, unsigned factor, long long& rounded)
{
    std::uint64_t magnitude = 0;
    if (!RoundMagnitude(value, factor, magnitude))
        return false;
    rounded = std::signbit(value) ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
    return true;
}

// std::to_chars never looks at the locale and rounds the exact binary value
// correctly, ties to even, as glibc's printf does; it is the slow part of
// making a line, so values of ordinary size take the exact shortcut above.
void AppendFixed2(std::string& out, double value)
{
    const std::size_t kWidth = 4;
    char text[400]; // room for the 309 integer digits of the largest double
    std::size_t length = 0;
    if (!PutHundredths(text, length, value))
    {
        const std::to_chars_result result =
            std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
        length = static_cast<std::size_t>(result.ptr - text);
    }
    if (length < kWidth)
        out.append(kWidth - length, ' ');
    out.append(text, length);
}
} // namespace FixedDecimal

#include "FixedDecimal.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace
{
// Below this magnitude the value in hundredths fits a 64-bit integer.
const double kFastLimit = 9e16;

// Whether the processor computes with all the bits of long double: a
// thread can be set to round every result to a double (Windows starts its
// threads so), and then the product below is not exact.
bool ExtendedPrecisionInUse()
{
    volatile long double one = 1.0L;
    return one + std::numeric_limits<long double>::epsilon() != one;
}

// The value in hundredths, rounded to nearest with ties to even, written
// with two decimals; false when that cannot be done exactly here. A
// double's 53-bit significand times 100 needs at most 60 bits, which the
// x87 extended format (64 bits) holds, so the product is exact and one
// rounding of it is the correct one.
bool PutHundredths(char* text, std::size_t& length, double value)
{
    if constexpr (std::numeric_limits<long double>::digits < 64)
        return false;
    if (!ExtendedPrecisionInUse() || !(std::fabs(value) < kFastLimit))
        return false;
    // rint rounds as nearbyint does (to nearest, ties to even, the mode in
    // use); nearbyint also saves and restores the floating-point state,
    // which made it a third of the time of a large file.
    const long double hundredths = std::rint(std::fabs(static_cast<long double>(value)) * 100.0L);
    auto number = static_cast<unsigned long long>(hundredths);
    char reversed[24];
    int count = 0;
    for (int digit = 0; digit < 3 || number > 0; ++digit)
    {
        if (digit == 2)
            reversed[count++] = '.';
        reversed[count++] = static_cast<char>('0' + number % 10);
        number /= 10;
    }
    char* out = text;
    if (std::signbit(value))
        *out++ = '-';
    while (count > 0)
        *out++ = reversed[--count];
    length = static_cast<std::size_t>(out - text);
    return true;
}
} // namespace

namespace FixedDecimal
{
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

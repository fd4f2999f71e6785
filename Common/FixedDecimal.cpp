#include "FixedDecimal.h"

#include <charconv>

namespace FixedDecimal
{
// std::to_chars never looks at the locale and rounds the exact binary value
// correctly, ties to even, as glibc's printf does.
void AppendFixed2(std::string& out, double value)
{
    const int kWidth = 4;
    char text[400]; // room for the 309 integer digits of the largest double
    const std::to_chars_result result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
    const std::size_t length = static_cast<std::size_t>(result.ptr - text);
    if (length < kWidth)
        out.append(kWidth - length, ' ');
    out.append(text, length);
}
} // namespace FixedDecimal

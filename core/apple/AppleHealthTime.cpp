/*
 * Turns the export's fixed-width time text into a local time and a UTC instant. Parse checks
 * length and punctuation first, then reads the digit fields by position, and assigns its members
 * only when everything has passed.
 */
#include "AppleHealthTime.h"

namespace
{
// `count` digits at `pos`, as a number; false when any is not a digit.
bool Digits(std::string_view text, std::size_t pos, std::size_t count, int& value)
{
    // There is no bounds check here: pos + count must lie within the text, which Parse ensures by
    // testing the length first.
    value = 0;
    for (std::size_t i = pos; i < pos + count; ++i)
    {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}
} // namespace

// "YYYY-MM-DD HH:MM:SS +HHMM": 25 characters, the punctuation where it
// must be.
bool AppleHealthTime::Parse(std::string_view text)
{
    if (text.size() != 25 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':' || text[19] != ' ' || (text[20] != '+' && text[20] != '-'))
        return false;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, offsetHours = 0, offsetMinutes = 0;
    if (!Digits(text, 0, 4, year) || !Digits(text, 5, 2, month) || !Digits(text, 8, 2, day) ||
        !Digits(text, 11, 2, hour) || !Digits(text, 14, 2, minute) || !Digits(text, 17, 2, second) ||
        !Digits(text, 21, 2, offsetHours) || !Digits(text, 23, 2, offsetMinutes) || offsetHours > 18 ||
        offsetMinutes > 59)
        return false;
    WeighInTime read;
    if (!read.Set(year, month, day, hour, minute, second))
        return false;
    // The offset is local time minus UTC, hence the subtraction below: -0500 gives -18000 seconds,
    // and 07:12:44 local becomes 12:12:44 UTC.
    const std::int64_t offset = (offsetHours * 3600 + offsetMinutes * 60) * (text[20] == '-' ? -1 : 1);
    local = read;
    utcSeconds = read.CalendarSeconds() - offset;
    return true;
}

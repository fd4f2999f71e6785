/*
 * Reads a timestamp strictly from left to right: each helper checks the text at a shared position
 * and moves it on, and the first mismatch ends the parse. The calendar check comes before the
 * fraction and zone are read, and the members are set only after everything has passed.
 */
#include "UtcInstant.h"

#include "WeighInTime.h"

namespace
{
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Exactly `count` digits at `pos`.
bool ReadDigits(const std::string& text, std::size_t& pos, std::size_t count, int& number)
{
    // `pos` never passes the end of the text, so this unsigned subtraction cannot wrap.
    if (text.size() - pos < count)
        return false;
    number = 0;
    for (std::size_t end = pos + count; pos < end; ++pos)
    {
        if (!IsDigit(text[pos]))
            return false;
        number = number * 10 + (text[pos] - '0');
    }
    return true;
}

bool ReadChar(const std::string& text, std::size_t& pos, char expected)
{
    if (pos >= text.size() || text[pos] != expected)
        return false;
    ++pos;
    return true;
}

// Fractional seconds after a full stop, as nanoseconds.
void ReadFraction(const std::string& text, std::size_t& pos, std::int32_t& nanoseconds, bool& ok)
{
    nanoseconds = 0;
    // Without a full stop `ok` stays as the caller set it, so it must start out true.
    if (!ReadChar(text, pos, '.'))
        return;
    // The first digit counts 100,000,000 ns, so ".125" gives 125,000,000. After nine digits the
    // scale is 0 and further digits add nothing.
    std::int32_t scale = 100000000;
    const std::size_t start = pos;
    for (; pos < text.size() && IsDigit(text[pos]); ++pos)
    {
        nanoseconds += (text[pos] - '0') * scale;
        scale /= 10;
    }
    ok = pos > start;
}

// "Z", or "+HH:MM" / "-HH:MM", as seconds to add to the local clock to get UTC.
bool ReadZone(const std::string& text, std::size_t& pos, int& toUtc)
{
    toUtc = 0;
    if (ReadChar(text, pos, 'Z'))
        return true;
    const char sign = pos < text.size() ? text[pos] : '\0';
    if (sign != '+' && sign != '-')
        return false;
    ++pos;
    int hours = 0;
    int minutes = 0;
    if (!ReadDigits(text, pos, 2, hours) || !ReadChar(text, pos, ':') || !ReadDigits(text, pos, 2, minutes) ||
        hours > 23 || minutes > 59)
        return false;
    // Local time is ahead of UTC for "+", so "+02:00" gives -7200.
    toUtc = (hours * 60 + minutes) * 60 * (sign == '+' ? -1 : 1);
    return true;
}
} // namespace

bool UtcInstant::Parse(const std::string& text)
{
    std::size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadDigits(text, pos, 4, year) || !ReadChar(text, pos, '-') || !ReadDigits(text, pos, 2, month) ||
        !ReadChar(text, pos, '-') || !ReadDigits(text, pos, 2, day) || !ReadChar(text, pos, 'T') ||
        !ReadDigits(text, pos, 2, hour) || !ReadChar(text, pos, ':') || !ReadDigits(text, pos, 2, minute) ||
        !ReadChar(text, pos, ':') || !ReadDigits(text, pos, 2, second))
        return false;
    // A real day and time of the calendar and the clock, as WeighInTime
    // takes them (a second of 60 is a leap second).
    if (!WeighInTime().Set(year, month, day, hour, minute, second))
        return false;
    bool fractionOk = true;
    std::int32_t fraction = 0;
    ReadFraction(text, pos, fraction, fractionOk);
    int toUtc = 0;
    if (!fractionOk || !ReadZone(text, pos, toUtc) || pos != text.size())
        return false;
    // The second is the one read, not the one WeighInTime limits to 59: 23:59:60 gives the same
    // count as the next midnight.
    seconds = WeighInTime::DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second + toUtc;
    nanoseconds = fraction;
    return true;
}

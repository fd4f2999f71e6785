#include "WeighInTime.h"

#include <algorithm>

namespace
{
// A leap second, the 61st second of a minute, is read as the last second of
// that minute: the weigh-in stays in its minute, its day and its year.
const int kLeapSecond = 60;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads one to `maxDigits` digits at `pos`, moving `pos` past them.
bool ReadNumber(const std::string& text, std::size_t& pos, std::size_t maxDigits, int& number)
{
    std::size_t digits = 0;
    number = 0;
    while (pos < text.size() && digits < maxDigits && IsDigit(text[pos]))
    {
        number = number * 10 + (text[pos] - '0');
        ++pos;
        ++digits;
    }
    return digits > 0;
}

bool ReadChar(const std::string& text, std::size_t& pos, char expected)
{
    if (pos >= text.size() || text[pos] != expected)
        return false;
    ++pos;
    return true;
}

// A year of one or two digits is 2000 to 2099, since the exports hold no
// weigh-in before 2000; four digits are the year itself (0000 is none).
// Other lengths are no year: reading the first two digits of them would
// give a wrong date.
bool ReadYear(const std::string& text, std::size_t& pos, int& year)
{
    const std::size_t start = pos;
    if (!ReadNumber(text, pos, 4, year))
        return false;
    const std::size_t digits = pos - start;
    if (pos < text.size() && IsDigit(text[pos]))
        return false; // five digits or more
    if (digits <= 2)
        year += 2000;
    return digits != 3 && year > 0;
}

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Writes `number` with at least `width` digits at `out`; returns the end.
char* PutDigits(char* out, int number, int width)
{
    char digits[12];
    int count = 0;
    do
    {
        digits[count++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number > 0);
    for (int pad = count; pad < width; ++pad)
        *out++ = '0';
    while (count > 0)
        *out++ = digits[--count];
    return out;
}
} // namespace

bool WeighInTime::ParseDate(const std::string& text)
{
    std::size_t pos = 0;
    int month = 0;
    int day = 0;
    int year = 0;
    if (!ReadNumber(text, pos, 2, month) || !ReadChar(text, pos, '/') || !ReadNumber(text, pos, 2, day) ||
        !ReadChar(text, pos, '/') || !ReadYear(text, pos, year) || pos != text.size())
        return false;
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return false;
    *this = WeighInTime();
    m_year = year;
    m_month = month;
    m_day = day;
    return true;
}

bool WeighInTime::ParseTime(const std::string& text)
{
    std::size_t pos = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    if (!ReadNumber(text, pos, 2, hour) || !ReadChar(text, pos, ':') || !ReadNumber(text, pos, 2, minute))
        return false;
    // Seconds may be left out; a colon after the minutes needs them.
    if (ReadChar(text, pos, ':') && !ReadNumber(text, pos, 2, second))
        return false;
    // "7:30 PM" or "07:30:12+05:00" would be another time than the one
    // read: text after the seconds makes the time unreadable.
    if (pos != text.size() || hour > 23 || minute > 59 || second > kLeapSecond)
        return false;
    m_hour = hour;
    m_minute = minute;
    m_second = std::min(second, 59);
    return true;
}

bool WeighInTime::Set(int year, int month, int day, int hour, int minute, int second)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > kLeapSecond)
        return false;
    *this = WeighInTime();
    m_year = year;
    m_month = month;
    m_day = day;
    m_hour = hour;
    m_minute = minute;
    m_second = std::min(second, 59);
    return true;
}

// Made in a buffer and appended at once: appending one character at a time
// was a noticeable part of converting a large file.
void WeighInTime::AppendTo(std::string& out, bool withTime) const
{
    char text[64];
    char* end = PutDigits(text, m_year, 4);
    *end++ = '-';
    end = PutDigits(end, m_month, 2);
    *end++ = '-';
    end = PutDigits(end, m_day, 2);
    if (withTime)
    {
        *end++ = ' ';
        end = PutDigits(end, m_hour, 2);
        *end++ = ':';
        end = PutDigits(end, m_minute, 2);
        *end++ = ':';
        end = PutDigits(end, m_second, 2);
    }
    out.append(text, static_cast<std::size_t>(end - text));
}

// Fields packed above one another; the year keeps all its bits, as the
// text keeps all its digits.
std::uint64_t WeighInTime::Key(bool withTime) const
{
    std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(m_year)) << 9) |
                        static_cast<std::uint64_t>(m_month) << 5 | static_cast<std::uint64_t>(m_day);
    if (withTime)
        key = key << 17 | static_cast<std::uint64_t>(m_hour) << 12 | static_cast<std::uint64_t>(m_minute) << 6 |
              static_cast<std::uint64_t>(m_second);
    return key;
}

std::int64_t WeighInTime::CalendarSeconds() const
{
    return DaysFromCivil(m_year, m_month, m_day) * 86400 + m_hour * 3600 + m_minute * 60 + m_second;
}

// The era arithmetic of Howard Hinnant's days_from_civil and
// civil_from_days: eras of 400 years repeat exactly.
std::int64_t WeighInTime::DaysFromCivil(int year, int month, int day)
{
    const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yearOfEra = y - era * 400;
    const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

void WeighInTime::CivilFromDays(std::int64_t days, int& year, int& month, int& day)
{
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

void WeighInTime::CivilFromDays(std::int64_t days, WeighInTime& date)
{
    date = WeighInTime();
    CivilFromDays(days, date.m_year, date.m_month, date.m_day);
}

std::string WeighInTime::IsoDate(std::int64_t days)
{
    WeighInTime date;
    CivilFromDays(days, date);
    std::string text;
    date.AppendTo(text, false);
    return text;
}

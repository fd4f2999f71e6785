#pragma once

#include <cstdint>
#include <string>

// The date and time of one weigh-in as plain calendar and clock fields.
// They are never taken through a time zone, so the values written are
// exactly those read, whatever the machine's zone and daylight-saving rules.
class WeighInTime
{
public:
    // Reads "month/day/year", and nothing after it: "01/02/24 junk" could
    // be another date than the one read. Month and day take one or two
    // digits; the year takes one or two digits (the years 2000 to 2099) or
    // four. The time of day becomes midnight. False, leaving the value as
    // it was, when the text is not that or names no real day.
    bool ParseDate(const std::string& text);

    // Reads "hours:minutes:seconds" or "hours:minutes" (one or two digits
    // each; at most 23, 59 and 60; no seconds is :00) as the time of day;
    // nothing may follow. A leap second, :60, is read as :59, so that the
    // weigh-in stays in its minute and its day. False, leaving the value as
    // it was, when the text is not that.
    bool ParseTime(const std::string& text);

    // Sets every field at once, as read from a clock (a second of 60 is a
    // leap second, read as :59). False, leaving the value as it was, when
    // the fields name no real day or time.
    bool Set(int year, int month, int day, int hour, int minute, int second);

    // Appends "YYYY-MM-DD", or "YYYY-MM-DD HH:MM:SS" with `withTime`.
    void AppendTo(std::string& out, bool withTime) const;

    // The day count of the date (WeighInTime::DaysFromCivil).
    std::int64_t Days() const { return DaysFromCivil(m_year, m_month, m_day); }

    // The calendar month as year * 100 + month: 202605 for May 2026.
    int YearMonth() const { return m_year * 100 + m_month; }
    int Year() const { return m_year; }
    // The same date at 12:00:00.
    WeighInTime AtNoon() const
    {
        WeighInTime noon = *this;
        noon.m_hour = 12;
        noon.m_minute = 0;
        noon.m_second = 0;
        return noon;
    }

    // A number that is the same for two values exactly when AppendTo writes
    // the same text for them; never 0.
    std::uint64_t Key(bool withTime) const;

    // Seconds from 1970-01-01 00:00:00 to this date and time, counted as
    // if both were in UTC (no time zone, no leap seconds).
    std::int64_t CalendarSeconds() const;

    // The day count of a calendar date by the proleptic Gregorian calendar
    // (1970-01-01 is 0, earlier days are negative), and the date of a day
    // count.
    static std::int64_t DaysFromCivil(int year, int month, int day);
    static void CivilFromDays(std::int64_t days, int& year, int& month, int& day);
    // The date of a day count, at midnight.
    static void CivilFromDays(std::int64_t days, WeighInTime& date);
    // "YYYY-MM-DD" of a day count, as AppendTo writes a date.
    static std::string IsoDate(std::int64_t days);

private:
    int m_year = 1900;
    int m_month = 2;
    int m_day = 1;
    int m_hour = 0;
    int m_minute = 0;
    int m_second = 0;
};

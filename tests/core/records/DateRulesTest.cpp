// The date and time rules of the CSV writer: what reads as a date, the
// century of two-digit years, and wall-clock values that come out exactly
// as read whatever the time zone.

#include "TestLocale.h"
#include "WeighInTime.h"

#include <gtest/gtest.h>

#include <ctime>

namespace
{
// The formatted date, or "skipped" when the text is no date.
std::string DateOf(const std::string& text)
{
    WeighInTime moment;
    if (!moment.ParseDate(text))
        return "skipped";
    std::string out;
    moment.AppendTo(out, false);
    return out;
}

std::string MomentOf(const std::string& date, const std::string& time)
{
    WeighInTime moment;
    if (!moment.ParseDate(date))
        return "no date";
    moment.ParseTime(time);
    std::string out;
    moment.AppendTo(out, true);
    return out;
}

TEST(DateRules, ReadMonthDayYear)
{
    const std::pair<std::string, const char*> cases[] = {
        {"01/15/23", "2023-01-15"},
        {"1/5/23", "2023-01-05"},
        {"12/31/99", "2099-12-31"},  // two-digit years are 2000-2099...
        {"01/15/31", "2031-01-15"},  // ...also from 31 on
        {"01/01/00", "2000-01-01"},
        {"01/15/3", "2003-01-15"},
        {"01/15/2023", "2023-01-15"}, // four digits are the year itself
        {"07/04/1999", "1999-07-04"},
        {"01/15/230", "skipped"},    // three digits are no year...
        {"01/15/20231", "skipped"},  // ...nor five
        {"01/15/0000", "skipped"},
        // Nothing may follow the date: it could be another date.
        {"01/15/23 07:30", "skipped"},
        {"01/15/23x", "skipped"},
        {"01/02/24 junk", "skipped"},
        {"01/02/2024/7", "skipped"},
        {std::string("01/02/24\0", 9), "skipped"},
        {"01/02/24 ", "skipped"},
        {"02/29/24", "2024-02-29"},
        {"02/29/23", "skipped"},
        {"02/29/2000", "2000-02-29"},
        {"02/29/2100", "skipped"},
        {"04/31/23", "skipped"},
        {"13/01/23", "skipped"},
        {"00/10/23", "skipped"},
        {"01/00/23", "skipped"},
        {"001/15/23", "skipped"}, // at most two digits for month and day
        {"01/015/23", "skipped"},
        {" 01/15/23", "skipped"},
        {"01-15-23", "skipped"},
        {"01/15/", "skipped"},
        {"", "skipped"},
        {"\xD9\xA1/15/23", "skipped"}, // digits other than ASCII are no digits
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(DateOf(text), expected) << '"' << text << '"';
}

TEST(DateRules, ReadTimeOfDayOrKeepMidnight)
{
    const std::pair<const char*, const char*> cases[] = {
        {"07:30:12", "2023-01-15 07:30:12"},
        {"7:5:3", "2023-01-15 07:05:03"},
        {"23:59:59 extra", "2023-01-15 00:00:00"}, // text after the time: unreadable
        {"07:30:12+05:00", "2023-01-15 00:00:00"},
        {"07:30:12Z", "2023-01-15 00:00:00"},
        {"24:00:00", "2023-01-15 00:00:00"}, // no such hour: midnight
        {"12:60:00", "2023-01-15 00:00:00"},
        {"12:00:62", "2023-01-15 00:00:00"},
        {"12:00", "2023-01-15 12:00:00"}, // no seconds: :00
        {"7:05 PM", "2023-01-15 00:00:00"},
        {"12:00:", "2023-01-15 00:00:00"}, // a colon needs seconds after it
        {"12:00:x", "2023-01-15 00:00:00"},
        {"12:", "2023-01-15 00:00:00"},
        {"123:00:00", "2023-01-15 00:00:00"},
        {"12:00:60", "2023-01-15 12:00:59"}, // a leap second stays in its minute
        {"12:00:61", "2023-01-15 00:00:00"}, // no second 61
        {"", "2023-01-15 00:00:00"},
    };
    for (const auto& [time, expected] : cases)
        EXPECT_EQ(MomentOf("01/15/23", time), expected) << '"' << time << '"';
    // Nor its day, nor its year.
    EXPECT_EQ(MomentOf("12/31/9999", "23:59:60"), "9999-12-31 23:59:59");
    EXPECT_EQ(MomentOf("12/31/23", "23:59:61"), "2023-12-31 00:00:00");
    EXPECT_EQ(MomentOf("02/28/24", "23:59:60"), "2024-02-28 23:59:59");
}

#ifdef _WIN32
// The C library of Windows reads time zones only in its own form, with
// fixed rules for daylight saving time; the gap is looked up under them.
// The zones follow one another without TZ being removed in between: Wine's
// C library, once it has gone back to the system's zone, applies no
// daylight saving time to any TZ set later in the process (Windows does).
TEST(DateRules, WallClockValuesIgnoreTheTimeZone)
{
    ScopedTimeZone scoped("UTC0");
    for (const char* zone : {"EST5EDT", "CET-1CEST", "PST8PDT"})
    {
        scoped.Change(zone);
        const std::string gap = FindSpringForwardGap(2023); // "MM/DD/YYYY HH:30:00"
        ASSERT_FALSE(gap.empty()) << zone << ": the time zone is not in force";
        const std::string date = gap.substr(0, 10);
        const std::string time = gap.substr(11);
        const std::string expected = date.substr(6, 4) + "-" + date.substr(0, 2) + "-" + date.substr(3, 2) + " " + time;
        EXPECT_EQ(MomentOf(date, time), expected) << zone;
        EXPECT_EQ(DateOf(date), expected.substr(0, 10)) << zone;
    }
}
#else
// The local time that mktime makes of a wall-clock value, as the toolkit's
// local-time handling did: in a daylight-saving gap it is shifted.
std::string ThroughMktime(int year, int month, int day, int hour, int minute)
{
    std::tm fields = {};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_isdst = -1;
    const std::time_t moment = std::mktime(&fields);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", std::localtime(&moment));
    return text;
}

TEST(DateRules, WallClockValuesIgnoreTheTimeZone)
{
    struct Case
    {
        const char* zone;
        const char* date;
        const char* time;
        int year, month, day, hour, minute;
        const char* expected;
    };
    const Case cases[] = {
        // 02:30 does not exist on a spring-forward day.
        {"America/New_York", "03/12/23", "02:30:00", 2023, 3, 12, 2, 30, "2023-03-12 02:30:00"},
        // Daylight saving starts at midnight: 00:00 does not exist.
        {"America/Santiago", "09/03/23", "", 2023, 9, 3, 0, 0, "2023-09-03 00:00:00"},
        {"Asia/Beirut", "03/26/23", "", 2023, 3, 26, 0, 0, "2023-03-26 00:00:00"},
    };
    for (const Case& test : cases)
    {
        ScopedTimeZone zone(test.zone);
        // The zone is in force and the value lies in its gap: going through
        // local time moves it.
        ASSERT_NE(ThroughMktime(test.year, test.month, test.day, test.hour, test.minute), test.expected)
            << test.zone << ": time zone data missing (package tzdata)?";
        EXPECT_EQ(MomentOf(test.date, test.time), test.expected) << test.zone;
        WeighInTime dateOnly;
        ASSERT_TRUE(dateOnly.ParseDate(test.date));
        std::string out;
        dateOnly.AppendTo(out, false);
        EXPECT_EQ(out, std::string(test.expected).substr(0, 10)) << test.zone;
    }
}
#endif
} // namespace

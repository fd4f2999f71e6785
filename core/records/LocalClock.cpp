#include "LocalClock.h"

#include "WeighInTime.h"

#include <algorithm>

#ifdef _WIN32
#include <wx/msw/wrapwin.h>
#else
#include <ctime>
#endif

#ifdef _WIN32
// Windows keeps the rules of each year (where a country changed them) for
// the zone the user chose in its settings. The C library is not asked: it
// applies one set of rules to every year, and reads a TZ variable (which
// Unix-like shells on Windows set) without knowing the zones' rules.
bool LocalClock::FromUtc(std::int64_t utcSeconds, WeighInTime& local)
{
    if (utcSeconds < 0)
        return false;
    const std::int64_t kSecondsFrom1601To1970 = 11644473600LL;
    const std::uint64_t ticks = static_cast<std::uint64_t>(utcSeconds + kSecondsFrom1601To1970) * 10000000ULL;
    FILETIME fileTime;
    fileTime.dwLowDateTime = static_cast<DWORD>(ticks);
    fileTime.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    SYSTEMTIME utc;
    SYSTEMTIME wall;
    DYNAMIC_TIME_ZONE_INFORMATION zone;
    TIME_ZONE_INFORMATION rules;
    if (!::FileTimeToSystemTime(&fileTime, &utc) || ::GetDynamicTimeZoneInformation(&zone) == TIME_ZONE_ID_INVALID ||
        !::GetTimeZoneInformationForYear(utc.wYear, &zone, &rules) ||
        !::SystemTimeToTzSpecificLocalTime(&rules, &utc, &wall))
        return false;
    return local.Set(wall.wYear, wall.wMonth, wall.wDay, wall.wHour, wall.wMinute, wall.wSecond);
}
#else
namespace
{
bool FromFields(const std::tm& fields, WeighInTime& local)
{
    return local.Set(fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour, fields.tm_min,
                     fields.tm_sec);
}
} // namespace

bool LocalClock::FromUtc(std::int64_t utcSeconds, WeighInTime& local)
{
    const std::time_t moment = static_cast<std::time_t>(utcSeconds);
    std::tm fields;
    return moment == utcSeconds && localtime_r(&moment, &fields) && FromFields(fields, local);
}
#endif

namespace
{
// The offset of the local clock from UTC at `utcSeconds`, in seconds.
bool OffsetAt(std::int64_t utcSeconds, std::int64_t& offset)
{
    WeighInTime local;
    if (!LocalClock::FromUtc(utcSeconds, local))
        return false;
    offset = local.CalendarSeconds() - utcSeconds;
    return true;
}

// Whether the clock showed `wall` (calendar seconds) at `utcSeconds`.
bool Shows(std::int64_t utcSeconds, std::int64_t wall)
{
    std::int64_t offset = 0;
    return OffsetAt(utcSeconds, offset) && utcSeconds + offset == wall;
}
} // namespace

// The offsets a day before and a day after are those on either side of any
// change near `local`: zones change their offset at most once within two
// days. Each gives the moment the clock would show `local` at, if that
// offset were in force; a candidate the clock really shows is the answer.
bool LocalClock::ToUtc(const WeighInTime& local, std::int64_t& utcSeconds)
{
    const std::int64_t kDay = 86400;
    const std::int64_t wall = local.CalendarSeconds();
    std::int64_t before = 0;
    std::int64_t after = 0;
    if (!OffsetAt(wall - kDay, before) || !OffsetAt(wall + kDay, after))
        return false;
    const std::int64_t earlier = wall - std::max(before, after);
    const std::int64_t later = wall - std::min(before, after);
    if (Shows(earlier, wall))
        utcSeconds = earlier;
    else if (Shows(later, wall))
        utcSeconds = later;
    else
        utcSeconds = wall - before; // skipped: the offset before the change
    return true;
}

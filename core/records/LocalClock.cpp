#include "LocalClock.h"

#include "WeighInTime.h"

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

#include "LocalClock.h"

#include "WeighInTime.h"

#include <cstdlib>
#include <ctime>

#ifdef _WIN32
#include <wx/msw/wrapwin.h>
#endif

namespace
{
bool FromFields(const std::tm& fields, WeighInTime& local)
{
    return local.Set(fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour, fields.tm_min,
                     fields.tm_sec);
}
} // namespace

#ifdef _WIN32
namespace
{
// The C library applies this year's rules to every year; Windows keeps the
// rules of each year (where a country changed them) for its zone, which
// the C library is only asked for when TZ is set, as then it is the zone
// the user chose for this program.
bool FromUtcBySystem(std::int64_t utcSeconds, WeighInTime& local)
{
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
} // namespace

bool LocalClock::FromUtc(std::int64_t utcSeconds, WeighInTime& local)
{
    const char* zone = std::getenv("TZ");
    if (!zone || !*zone)
        return utcSeconds >= 0 && FromUtcBySystem(utcSeconds, local);
    const __time64_t moment = utcSeconds;
    std::tm fields;
    return _localtime64_s(&fields, &moment) == 0 && FromFields(fields, local);
}
#else
bool LocalClock::FromUtc(std::int64_t utcSeconds, WeighInTime& local)
{
    const std::time_t moment = static_cast<std::time_t>(utcSeconds);
    std::tm fields;
    return moment == utcSeconds && localtime_r(&moment, &fields) && FromFields(fields, local);
}
#endif

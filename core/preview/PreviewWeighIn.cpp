/*
 * Packs a weigh-in into the small record the preview keeps and unpacks it again. One count of
 * local seconds carries date and time, so Days(), Local() and both texts all derive from it.
 * DateText() and TimeText() rebuild the calendar time through Local() on each call; neither looks
 * at hasTime, which is left to the caller.
 */
#include "PreviewWeighIn.h"

#include <string>

namespace
{
const std::int64_t kSecondsPerDay = 86400;
} // namespace

PreviewWeighIn PreviewWeighIn::Of(const WeighIn& weighIn, bool withTime)
{
    PreviewWeighIn preview;
    preview.localSeconds = weighIn.local.CalendarSeconds();
    preview.hasTime = withTime;
    preview.weight = weighIn.weight;
    preview.bmi = weighIn.bmi;
    preview.fat = weighIn.fat;
    return preview;
}

double PreviewWeighIn::Days() const
{
    return static_cast<double>(localSeconds) / static_cast<double>(kSecondsPerDay);
}

// Floor division: a time before 1970 lies in the day it counts back into.
WeighInTime PreviewWeighIn::Local() const
{
    std::int64_t days = localSeconds / kSecondsPerDay;
    std::int64_t second = localSeconds % kSecondsPerDay;
    // C++ division truncates toward zero: -1 gives day 0 and second -1, corrected here to day -1
    // and second 86399, or 23:59:59.
    if (second < 0)
    {
        second += kSecondsPerDay;
        --days;
    }
    int year = 0;
    int month = 0;
    int day = 0;
    WeighInTime::CivilFromDays(days, year, month, day);
    WeighInTime local;
    const int secondOfDay = static_cast<int>(second);
    local.Set(year, month, day, secondOfDay / 3600, secondOfDay / 60 % 60, secondOfDay % 60);
    return local;
}

wxString PreviewWeighIn::DateText() const
{
    std::string text;
    Local().AppendTo(text, false);
    return wxString::FromAscii(text.c_str());
}

// The time is what follows "YYYY-MM-DD " in the text with the time.
wxString PreviewWeighIn::TimeText() const
{
    std::string text;
    Local().AppendTo(text, true);
    return wxString::FromAscii(text.c_str() + 11);
}

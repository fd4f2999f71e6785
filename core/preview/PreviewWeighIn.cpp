#include "PreviewWeighIn.h"

PreviewWeighIn PreviewWeighIn::Of(const WeighIn& weighIn, bool withTime)
{
    PreviewWeighIn preview;
    const std::int64_t seconds = weighIn.local.CalendarSeconds();
    const std::int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    const int secondOfDay = static_cast<int>(seconds - days * 86400);
    CivilFromDays(days, preview.year, preview.month, preview.day);
    preview.hour = secondOfDay / 3600;
    preview.minute = secondOfDay / 60 % 60;
    preview.second = secondOfDay % 60;
    preview.hasTime = withTime;
    preview.weight = weighIn.weight;
    preview.bmi = weighIn.bmi;
    preview.fat = weighIn.fat;
    return preview;
}

double PreviewWeighIn::Days() const
{
    return static_cast<double>(DaysFromCivil(year, month, day)) + (hour * 3600 + minute * 60 + second) / 86400.0;
}

wxString PreviewWeighIn::DateText() const
{
    return wxString::Format("%04d-%02d-%02d", year, month, day);
}

wxString PreviewWeighIn::TimeText() const
{
    return wxString::Format("%02d:%02d:%02d", hour, minute, second);
}

// The proleptic Gregorian calendar counted in eras of 400 years, which
// repeat exactly.
long long PreviewWeighIn::DaysFromCivil(int year, int month, int day)
{
    const long long y = static_cast<long long>(year) - (month <= 2 ? 1 : 0);
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yearOfEra = y - era * 400;
    const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

void PreviewWeighIn::CivilFromDays(long long days, int& year, int& month, int& day)
{
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long monthIndex = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

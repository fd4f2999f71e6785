#include "PreviewWeighIn.h"

#include <cstdlib>

namespace
{
// Reads `digits` decimal digits at `text`; -1 when one is not a digit.
int Digits(const char* text, int digits)
{
    int value = 0;
    for (int index = 0; index < digits; ++index)
    {
        if (text[index] < '0' || text[index] > '9')
            return -1;
        value = value * 10 + (text[index] - '0');
    }
    return value;
}

// Reads "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS", all of `text`.
bool ReadMoment(const std::string& text, PreviewWeighIn& weighIn)
{
    if (text.size() != 10 && text.size() != 19)
        return false;
    const char* chars = text.c_str();
    if (chars[4] != '-' || chars[7] != '-')
        return false;
    weighIn.year = Digits(chars, 4);
    weighIn.month = Digits(chars + 5, 2);
    weighIn.day = Digits(chars + 8, 2);
    weighIn.hour = weighIn.minute = weighIn.second = 0;
    weighIn.hasTime = text.size() == 19;
    if (weighIn.hasTime)
    {
        if (chars[10] != ' ' || chars[13] != ':' || chars[16] != ':')
            return false;
        weighIn.hour = Digits(chars + 11, 2);
        weighIn.minute = Digits(chars + 14, 2);
        weighIn.second = Digits(chars + 17, 2);
    }
    return weighIn.year >= 0 && weighIn.month >= 1 && weighIn.day >= 1 && weighIn.hour >= 0 &&
           weighIn.minute >= 0 && weighIn.second >= 0;
}

bool ReadNumber(const std::string& text, double& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size();
}

bool ReadLine(const std::string& line, PreviewWeighIn& weighIn)
{
    std::string fields[4];
    std::size_t start = 0;
    for (int index = 0; index < 4; ++index)
    {
        const std::size_t comma = index < 3 ? line.find(',', start) : line.size();
        if (comma == std::string::npos)
            return false;
        fields[index] = line.substr(start, comma - start);
        start = comma + 1;
    }
    return ReadMoment(fields[0], weighIn) && ReadNumber(fields[1], weighIn.weight) &&
           ReadNumber(fields[2], weighIn.bmi) && ReadNumber(fields[3], weighIn.fat);
}
} // namespace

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

bool PreviewWeighIn::FromLines(const std::string& lines, std::vector<PreviewWeighIn>& weighIns)
{
    std::size_t start = 0;
    while (start < lines.size())
    {
        const std::size_t end = lines.find("\r\n", start);
        if (end == std::string::npos)
            return false;
        PreviewWeighIn weighIn;
        if (!ReadLine(lines.substr(start, end - start), weighIn))
            return false;
        weighIns.push_back(weighIn);
        start = end + 2;
    }
    return true;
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

#pragma once

#include <wx/string.h>

#include <string>
#include <vector>

// One weigh-in exactly as a run writes it: the date (and time) of its CSV
// line and its values.
struct PreviewWeighIn
{
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool hasTime = false; // the line is written with its time of day
    double weight = 0;
    double bmi = 0;
    double fat = 0;

    // Days since 1970-01-01 with the time of day as a fraction: where the
    // weigh-in lies on a time axis.
    double Days() const;
    // "YYYY-MM-DD" and "HH:MM:SS".
    wxString DateText() const;
    wxString TimeText() const;

    // Appends the weigh-ins of CSV data lines as a run writes them
    // ("YYYY-MM-DD[ HH:MM:SS],weight,bmi,fat", each ending CR LF); false
    // at the first line that is not one.
    static bool FromLines(const std::string& lines, std::vector<PreviewWeighIn>& weighIns);

    // The day count of a calendar date (1970-01-01 is 0, earlier days are
    // negative), and the date of a day count.
    static long long DaysFromCivil(int year, int month, int day);
    static void CivilFromDays(long long days, int& year, int& month, int& day);
};

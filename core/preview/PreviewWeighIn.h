#pragma once

#include "WeighIn.h"

#include <wx/string.h>

// One weigh-in as a run writes it: its local date (and time) and its
// values, in the unit chosen for the export's weights.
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

    // A weigh-in as the run writes it; `withTime`: its line carries the
    // time of day.
    static PreviewWeighIn Of(const WeighIn& weighIn, bool withTime);

    // The day count of a calendar date (1970-01-01 is 0, earlier days are
    // negative), and the date of a day count.
    static long long DaysFromCivil(int year, int month, int day);
    static void CivilFromDays(long long days, int& year, int& month, int& day);
};

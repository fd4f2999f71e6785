#pragma once

#include "WeighIn.h"
#include "WeighInTime.h"

#include <wx/string.h>

// One weigh-in as a run writes it: its local date (and time) and its
// values, in the unit chosen for the export's weights.
struct PreviewWeighIn
{
    WeighInTime local; // midnight when the record has no time of day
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
};

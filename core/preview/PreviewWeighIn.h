#pragma once

#include "WeighIn.h"
#include "WeighInTime.h"

#include <wx/string.h>

#include <cstdint>

// One weigh-in as a run writes it: its local date (and time) and its
// values, in the unit chosen for the export's weights. Only what the file
// table and the chart show is kept, in 40 bytes: the window holds one for
// every weigh-in of the files chosen, millions for a large export.
struct PreviewWeighIn
{
    // The local date and time as seconds from 1970-01-01 00:00:00, counted
    // as if in UTC (WeighInTime::CalendarSeconds); midnight when the record
    // has no time of day.
    std::int64_t localSeconds = 0;
    double weight = 0;
    double bmi = 0;
    double fat = 0;
    bool hasTime = false; // the line is written with its time of day

    // Days since 1970-01-01 with the time of day as a fraction: where the
    // weigh-in lies on a time axis.
    double Days() const;
    // The local date and time.
    WeighInTime Local() const;
    // "YYYY-MM-DD" and "HH:MM:SS".
    wxString DateText() const;
    wxString TimeText() const;

    // A weigh-in as the run writes it; `withTime`: its line carries the
    // time of day.
    static PreviewWeighIn Of(const WeighIn& weighIn, bool withTime);
};

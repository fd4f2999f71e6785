#pragma once

#include "WeighInTime.h"

#include <cstdint>

// One weigh-in of an export file, as every output format writes it: which
// weigh-ins a file gives, and the time and values of each, are decided
// once (WeighInSelector); a format only writes them down.
struct WeighIn
{
    // The local date and time of day; midnight when the record has none.
    // Without the time option only its date is written in a CSV file.
    WeighInTime local;
    // The moment of the weigh-in, in seconds since 1970-01-01 00:00:00 UTC:
    // the local time through the computer's time-zone rules, or the exact
    // timestamp of a reading that has one. Not known when `instantKnown`
    // is false (a local time outside what the system can convert).
    std::int64_t utcSeconds = 0;
    bool instantKnown = false;
    // The instant is the record's own (a Google Health timestamp), not
    // worked out from a local time (a Fitbit record holds only that): two
    // such readings are told apart by their instants, two Fitbit weigh-ins
    // by their local dates and times.
    bool timestamped = false;
    // In the unit chosen for the export's weights, as a CSV file holds it.
    double weight = 0;
    double kilograms = 0;
    double bmi = 0; // 0: none
    double fat = 0; // percent; 0: none
};

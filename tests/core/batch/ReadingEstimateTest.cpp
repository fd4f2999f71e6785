// What both front ends say while a large export is read: the megabytes
// read of all and the time left at the pace so far.

#include "ReadingEstimate.h"

#include <gtest/gtest.h>

namespace
{
struct EstimateCase
{
    std::int64_t done;
    std::int64_t total;
    std::int64_t elapsedMs;
    const char* text;
};
} // namespace

TEST(ReadingEstimate, SaysWhatIsReadAndTheTimeLeftAtThePaceSoFar)
{
    const EstimateCase cases[] = {
        // (Sizes under 1,000 MB: the thousands separator is the locale's.)
        // A quarter in ten seconds: thirty to go, rounded to the second.
        {200000000, 800000000, 10000, "Apple Health export: 200 of 800 MB read, about 0:30 left"},
        {1000000, 2000000, 1499, "Apple Health export: 1 of 2 MB read, about 0:01 left"},
        // Past an hour the hours are given too.
        {1000000, 900000000, 5000, "Apple Health export: 1 of 900 MB read, about 1:14:55 left"},
        // Nothing read yet, or no time passed: no pace, so no time left.
        {0, 8000000, 1000, "Apple Health export: 0 of 8 MB read"},
        {4000000, 8000000, 0, "Apple Health export: 4 of 8 MB read"},
        // A size not known (a stream without one) or passed.
        {3000000, -1, 1000, "Apple Health export: 3 MB read"},
        {9000000, 8000000, 1000, "Apple Health export: 9 MB read"},
    };
    for (const EstimateCase& c : cases)
        EXPECT_EQ(wxString(c.text), ReadingEstimate::Text(c.done, c.total, c.elapsedMs))
            << c.done << " of " << c.total << " in " << c.elapsedMs << " ms";
}

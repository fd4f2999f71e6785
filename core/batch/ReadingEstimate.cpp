/*
 * Turns byte counts and elapsed time into the line shown while an Apple Health export is read:
 * Text gets the time left from SecondsLeft and drops the parts of the message that the numbers
 * cannot support.
 */
#include "ReadingEstimate.h"

#include <wx/numformatter.h>
#include <wx/translation.h>

namespace
{
wxString Megabytes(std::int64_t bytes)
{
    // Whole megabytes of 1,000,000 bytes, rounded down: 1,999,999 bytes show as 1.
    return wxNumberFormatter::ToString(static_cast<long>(bytes / 1000000), wxNumberFormatter::Style_WithThousandsSep);
}

// "2:05", or "1:02:05" past an hour.
wxString Duration(std::int64_t seconds)
{
    if (seconds >= 3600)
        return wxString::Format("%d:%02d:%02d", static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
                                static_cast<int>(seconds % 60));
    return wxString::Format("%d:%02d", static_cast<int>(seconds / 60), static_cast<int>(seconds % 60));
}
} // namespace

namespace ReadingEstimate
{
std::int64_t SecondsLeft(std::int64_t done, std::int64_t total, std::int64_t elapsedMs)
{
    // This also keeps a zero `done` out of the division below. With all bytes read the answer is
    // 0, not -1.
    if (done <= 0 || total < done || elapsedMs <= 0)
        return -1;
    // 1,000 MB of 3,000 MB read in 60,000 ms leave 120 seconds, shown as "2:00".
    const double left = static_cast<double>(total - done) * static_cast<double>(elapsedMs) / done / 1000.0;
    return static_cast<std::int64_t>(left + 0.5);
}

wxString Text(std::int64_t done, std::int64_t total, std::int64_t elapsedMs)
{
    const std::int64_t left = SecondsLeft(done, total, elapsedMs);
    if (total < done)
        return wxString::Format(_("Apple Health export: %s MB read"), Megabytes(done));
    if (left < 0)
        return wxString::Format(_("Apple Health export: %s of %s MB read"), Megabytes(done), Megabytes(total));
    // TRANSLATORS: megabytes read, of all, then the time left as minutes:seconds.
    return wxString::Format(_("Apple Health export: %s of %s MB read, about %s left"), Megabytes(done),
                            Megabytes(total), Duration(left));
}
} // namespace ReadingEstimate

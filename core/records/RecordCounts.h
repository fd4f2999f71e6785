#pragma once

#include <wx/string.h>

#include <tuple>

// What became of the records of one file: how many were written, and which
// were left out or changed, for the warning that tells the user so.
struct RecordCounts
{
    int records = 0;       // elements of the list
    int written = 0;       // weigh-ins written
    int withoutDate = 0;   // skipped: not an object, or no readable date
    int withoutWeight = 0; // skipped: no weight above 0.00
    int impossible = 0;    // skipped: a weight, BMI or body fat no person has
    int outOfDates = 0;    // skipped: dated before 1900 or after tomorrow
    int withoutTime = 0;   // with times: written at midnight, the time missing or unreadable
    int repeated = 0;      // with times: dropped, same date and time as an earlier record
    int weightOutOfRange = 0; // FIT: skipped, a weight a FIT file cannot hold
    int timeOutOfRange = 0;   // FIT: skipped, a time a FIT file cannot hold
    // Left out, of a date outside the chosen range. The run says it once
    // for all files, so Remarks leaves it out.
    int outsideRange = 0;
    // Left out of a Google Health file or an Apple Health export: a Fitbit
    // file, or one of them read before, gives the weigh-in or its day. Each
    // reader says it in its own warnings, so Remarks leaves it out too.
    int inOtherFiles = 0;

    // One line naming `file` that says what was left out or changed, or an
    // empty string when nothing was. Later records of a day are left out
    // by rule when times are not written, so they are not mentioned.
    wxString Remarks(const wxString& file) const;
    // What Remarks says, without the file's name: "2 records skipped (no
    // weight)".
    wxString Described() const;

    bool operator==(const RecordCounts& other) const
    {
        return std::tie(records, written, withoutDate, withoutWeight, impossible, outOfDates, withoutTime, repeated,
                        weightOutOfRange, timeOutOfRange, outsideRange, inOtherFiles) ==
               std::tie(other.records, other.written, other.withoutDate, other.withoutWeight, other.impossible,
                        other.outOfDates, other.withoutTime, other.repeated, other.weightOutOfRange,
                        other.timeOutOfRange, other.outsideRange, other.inOtherFiles);
    }
};

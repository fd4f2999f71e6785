#include "RecordCounts.h"

#include <wx/intl.h>

namespace
{
wxString Count(int count, const char* one, const char* many)
{
    return wxString::Format("%d %s", count, count == 1 ? one : many);
}

wxString Skipped(int withoutDate, int withoutWeight)
{
    const wxString records = Count(withoutDate + withoutWeight, "record", "records") + " skipped";
    if (withoutDate == 0)
        return records + " (no weight)";
    if (withoutWeight == 0)
        return records + " (no readable date)";
    return records + wxString::Format(" (%d with no readable date, %d with no weight)", withoutDate, withoutWeight);
}
} // namespace

wxString RecordCounts::Remarks(const wxString& file) const
{
    wxString text;
    auto add = [&text](const wxString& part) { text += (text.empty() ? "" : ", ") + part; };
    if (withoutDate + withoutWeight > 0)
        add(Skipped(withoutDate, withoutWeight));
    if (withoutTime > 0)
        add(Count(withoutTime, "time", "times") + " missing or unreadable (written at 00:00:00)");
    if (repeated > 0)
        add(Count(repeated, "record", "records") + " dropped (same date and time as an earlier one)");
    if (weightOutOfRange > 0)
        add(Count(weightOutOfRange, "record", "records") +
            _(" skipped (a weight a FIT file cannot hold: at most 655.33 kg)"));
    if (timeOutOfRange > 0)
        add(Count(timeOutOfRange, "record", "records") +
            _(" skipped (a date a FIT file cannot hold: before mid-1998, or unknown to this computer)"));
    return text.empty() ? text : file + ": " + text + ".";
}

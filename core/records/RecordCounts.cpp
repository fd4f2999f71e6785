#include "RecordCounts.h"

#include <wx/translation.h>

namespace
{
wxString Skipped(int withoutDate, int withoutWeight)
{
    const int skipped = withoutDate + withoutWeight;
    if (withoutDate == 0)
        return wxString::Format(wxPLURAL("%d record skipped (no weight)", "%d records skipped (no weight)", skipped),
                                skipped);
    if (withoutWeight == 0)
        return wxString::Format(
            wxPLURAL("%d record skipped (no readable date)", "%d records skipped (no readable date)", skipped), skipped);
    return wxString::Format(wxPLURAL("%d record skipped (%d with no readable date, %d with no weight)",
                                     "%d records skipped (%d with no readable date, %d with no weight)", skipped),
                            skipped, withoutDate, withoutWeight);
}
} // namespace

wxString RecordCounts::Remarks(const wxString& file) const
{
    wxString text;
    auto add = [&text](const wxString& part) { text += (text.empty() ? "" : ", ") + part; };
    if (withoutDate + withoutWeight > 0)
        add(Skipped(withoutDate, withoutWeight));
    if (withoutTime > 0)
        add(wxString::Format(wxPLURAL("%d time missing or unreadable (written at 00:00:00)",
                                      "%d times missing or unreadable (written at 00:00:00)", withoutTime),
                             withoutTime));
    if (repeated > 0)
        add(wxString::Format(wxPLURAL("%d record dropped (same date and time as an earlier one)",
                                      "%d records dropped (same date and time as an earlier one)", repeated),
                             repeated));
    // TRANSLATORS: a file's name, then what was left out of it.
    return text.empty() ? text : wxString::Format(_("%s: %s."), file, text);
}

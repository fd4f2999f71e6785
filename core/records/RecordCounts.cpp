#include "RecordCounts.h"

#include <wx/intl.h>

#include <utility>
#include <vector>

namespace
{
wxString Records(int count)
{
    return wxString::Format(wxPLURAL("%d record", "%d records", count), count);
}

// "3 records skipped (no weight)", or with several reasons
// "3 records skipped (1 with no readable date, 2 with no weight)".
wxString Skipped(const std::vector<std::pair<int, wxString>>& reasons)
{
    int total = 0;
    std::vector<std::pair<int, wxString>> given;
    for (const auto& reason : reasons)
    {
        total += reason.first;
        if (reason.first > 0)
            given.push_back(reason);
    }
    if (total == 0)
        return wxString();
    wxString text = wxString::Format(_("%s skipped"), Records(total)) + " (";
    if (given.size() == 1)
        return text + given[0].second + ")";
    for (std::size_t index = 0; index < given.size(); ++index)
        text << (index > 0 ? ", " : "") << given[index].first << ' ' << _("with") << ' ' << given[index].second;
    return text + ")";
}
} // namespace

wxString RecordCounts::Remarks(const wxString& file) const
{
    wxString text;
    auto add = [&text](const wxString& part) { text += (text.empty() ? "" : ", ") + part; };
    const wxString skipped = Skipped({{withoutDate, _("no readable date")},
                                      {withoutWeight, _("no weight")},
                                      {impossible, _("a weight, BMI or body fat no person has")}});
    if (!skipped.empty())
        add(skipped);
    if (withoutTime > 0)
        add(wxString::Format(wxPLURAL("%d time missing or unreadable (written at 00:00:00)",
                                      "%d times missing or unreadable (written at 00:00:00)", withoutTime),
                             withoutTime));
    if (repeated > 0)
        add(wxString::Format(_("%s dropped (same date and time as an earlier one)"), Records(repeated)));
    if (weightOutOfRange > 0)
        add(wxString::Format(_("%s skipped (a weight a FIT file cannot hold: at most 655.33 kg)"),
                             Records(weightOutOfRange)));
    if (timeOutOfRange > 0)
        add(wxString::Format(
            _("%s skipped (a date a FIT file cannot hold: before mid-1998, or unknown to this computer)"),
            Records(timeOutOfRange)));
    return text.empty() ? text : file + ": " + text + ".";
}

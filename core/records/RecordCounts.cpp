#include "RecordCounts.h"

#include <wx/intl.h>

#include <utility>
#include <vector>

namespace
{
// Why records were skipped, in the order the warning names them.
enum class Skip
{
    NoDate,
    NoWeight,
    Impossible,
    OutOfDates
};

// The skipped records when all of them were skipped for one reason:
// "3 records skipped (no weight)".
wxString SkippedFor(Skip reason, int count)
{
    switch (reason)
    {
    case Skip::NoDate:
        return wxString::Format(
            wxPLURAL("%d record skipped (no readable date)", "%d records skipped (no readable date)", count), count);
    case Skip::NoWeight:
        return wxString::Format(wxPLURAL("%d record skipped (no weight)", "%d records skipped (no weight)", count),
                                count);
    case Skip::OutOfDates:
        return wxString::Format(wxPLURAL("%d record skipped (dated before 1900 or after tomorrow)",
                                         "%d records skipped (dated before 1900 or after tomorrow)", count),
                                count);
    case Skip::Impossible:
        break;
    }
    return wxString::Format(wxPLURAL("%d record skipped (a weight, BMI or body fat no person has)",
                                     "%d records skipped (a weight, BMI or body fat no person has)", count),
                            count);
}

// One reason's share when there are several: "2 with no weight".
wxString ShareOf(Skip reason, int count)
{
    switch (reason)
    {
    case Skip::NoDate:
        // TRANSLATORS: both forms are the same in English.
        return wxString::Format(wxPLURAL("%d with no readable date", "%d with no readable date", count), count);
    case Skip::NoWeight:
        // TRANSLATORS: both forms are the same in English.
        return wxString::Format(wxPLURAL("%d with no weight", "%d with no weight", count), count);
    case Skip::OutOfDates:
        // TRANSLATORS: both forms are the same in English.
        return wxString::Format(
            wxPLURAL("%d dated before 1900 or after tomorrow", "%d dated before 1900 or after tomorrow", count), count);
    case Skip::Impossible:
        break;
    }
    // TRANSLATORS: both forms are the same in English.
    return wxString::Format(wxPLURAL("%d with a weight, BMI or body fat no person has",
                                     "%d with a weight, BMI or body fat no person has", count),
                            count);
}

// "3 records skipped (no weight)", or with several reasons
// "3 records skipped (1 with no readable date, 2 with no weight)".
wxString Skipped(const std::vector<std::pair<Skip, int>>& reasons)
{
    int total = 0;
    std::vector<std::pair<Skip, int>> given;
    for (const auto& reason : reasons)
    {
        total += reason.second;
        if (reason.second > 0)
            given.push_back(reason);
    }
    if (given.empty())
        return wxString();
    if (given.size() == 1)
        return SkippedFor(given[0].first, total);
    wxString shares;
    for (const auto& reason : given)
        shares << (shares.empty() ? "" : ", ") << ShareOf(reason.first, reason.second);
    // TRANSLATORS: %s lists how many records were skipped for each reason, as "1 with no weight, 2 with ...".
    return wxString::Format(wxPLURAL("%d record skipped (%s)", "%d records skipped (%s)", total), total, shares);
}
} // namespace

wxString RecordCounts::Remarks(const wxString& file) const
{
    const wxString text = Described();
    // TRANSLATORS: a file's name, then what became of its records.
    return text.empty() ? text : wxString::Format(_("%s: %s."), file, text);
}

wxString RecordCounts::Described() const
{
    wxString text;
    auto add = [&text](const wxString& part) { text += (text.empty() ? "" : ", ") + part; };
    const wxString skipped = Skipped({{Skip::NoDate, withoutDate},
                                      {Skip::NoWeight, withoutWeight},
                                      {Skip::Impossible, impossible},
                                      {Skip::OutOfDates, outOfDates}});
    if (!skipped.empty())
        add(skipped);
    if (withoutTime > 0)
        add(wxString::Format(wxPLURAL("%d time missing or unreadable (written at 00:00:00)",
                                      "%d times missing or unreadable (written at 00:00:00)", withoutTime),
                             withoutTime));
    if (repeated > 0)
        add(wxString::Format(wxPLURAL("%d record dropped (same date and time as an earlier one)",
                                      "%d records dropped (same date and time as an earlier one)", repeated),
                             repeated));
    if (weightOutOfRange > 0)
        add(wxString::Format(wxPLURAL("%d record skipped (a weight a FIT file cannot hold: 0.01 to 655.33 kg)",
                                      "%d records skipped (a weight a FIT file cannot hold: 0.01 to 655.33 kg)",
                                      weightOutOfRange),
                             weightOutOfRange));
    if (timeOutOfRange > 0)
        add(wxString::Format(
            wxPLURAL("%d record skipped (a date a FIT file cannot hold: before mid-1998, or unknown to this computer)",
                     "%d records skipped (a date a FIT file cannot hold: before mid-1998, or unknown to this computer)",
                     timeOutOfRange),
            timeOutOfRange));
    return text;
}

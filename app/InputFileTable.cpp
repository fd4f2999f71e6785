/*
 * Shows a batch of files as rows that fill in one at a time, and recounts them when the date range
 * changes. ShowFiles sizes the per-row vectors and appends the placeholder rows; ShowPreview then
 * stores what was read of one file, and ShowRange changes the range. Both end in ShowCounts, which
 * derives the cells from the stored days, so a new range needs no file read again. Row numbers
 * here are positions in the store, which sorting the view does not change.
 */
#include "InputFileTable.h"

#include "FilePreview.h"
#include "WeighInTime.h"

#include <wx/intl.h>
#include <wx/numformatter.h>
#include <wx/settings.h>

#include <algorithm>
#include <optional>

namespace
{
// The state a row starts in, and the count a file that fails shows.
const long kUnknown = -1;

// A kind without a case of its own gets the Google label through the default branch.
wxString KindText(ExportFile::Kind kind)
{
    switch (kind)
    {
    case ExportFile::Kind::FitbitWeightJson:
        return _("Fitbit JSON");
    case ExportFile::Kind::AppleHealthXml:
        return _("Apple Health");
    default:
        return _("Google Health CSV");
    }
}

// `kept`: the weigh-ins within the range, of `count` in the file.
wxString StateText(bool fails, const wxString& reason, int count, int kept)
{
    if (fails)
        return wxString::Format(_("Fails: %s"), reason);
    // Tested before `kept`, because an empty file also keeps nothing: 0 of 0 is an empty list,
    // while 0 of 120 is outside the range.
    if (count == 0)
        return _("No weigh-ins: an empty list");
    if (kept == 0)
        return _("Outside the date range");
    if (reason.empty())
        return _("Ready");
    return wxString::Format(_("Ready; %s"), reason);
}

// No day gives an empty cell, which sorts before any date when ascending.
wxString DateText(const std::optional<std::int64_t>& day)
{
    return day ? wxString::FromAscii(WeighInTime::IsoDate(*day).c_str()) : wxString();
}
} // namespace

// The rows sort by what they show: weigh-ins by their number, dates by
// their ISO text, and a file that fails shows in red.
class InputFileTable::Store : public wxDataViewListStore
{
public:
    // Both vectors are indexed by store row and must cover a row before it is appended, since
    // Compare reads `counts` without a bounds check.
    std::vector<long> counts;
    std::vector<bool> failing;

    // Rows that compare equal keep the order of the run.
    int Compare(const wxDataViewItem& first, const wxDataViewItem& second, unsigned int column,
                bool ascending) const override
    {
        const unsigned int a = GetRow(first);
        const unsigned int b = GetRow(second);
        int order = 0;
        // Compared as numbers because the cells hold text: as strings, "10" would come before "9".
        // Rows unread or failing hold -1, so they sort below a file with 0.
        if (column == WeighIns)
            order = counts[a] < counts[b] ? -1 : counts[a] > counts[b] ? 1 : 0;
        else
        {
            wxVariant one;
            wxVariant other;
            GetValueByRow(one, a, column);
            GetValueByRow(other, b, column);
            order = one.GetString().CmpNoCase(other.GetString());
        }
        // Ties ignore `ascending`, so equal rows stay in run order in a descending sort too.
        if (order == 0)
            return a < b ? -1 : a > b ? 1 : 0;
        return ascending ? order : -order;
    }

    bool GetAttrByRow(unsigned int row, unsigned int column, wxDataViewItemAttr& attr) const override
    {
        // Returning false leaves the cell with its default look; the size check covers a row the
        // vector does not reach.
        if (column != State || row >= failing.size() || !failing[row])
            return false;
        attr.SetColour(wxColour(0xB0, 0x00, 0x20));
        attr.SetBold(true);
        return true;
    }
};

InputFileTable::InputFileTable(wxWindow* parent)
    : wxDataViewListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                         wxDV_ROW_LINES | wxDV_SINGLE | wxDV_HORIZ_RULES)
{
    m_store = new Store;
    AssociateModel(m_store);
    // The control took its own reference in AssociateModel, so the one from `new` is given up
    // here. `m_store` stays usable as long as the control keeps the model.
    m_store->DecRef();

    // Each column as wide as its title or its widest usual text; the
    // location takes what is left (Fit).
    const int flags = wxDATAVIEW_COL_RESIZABLE | wxDATAVIEW_COL_SORTABLE;
    // A title needs room for its sort arrow too.
    auto width = [this](const wxString& title, std::initializer_list<wxString> texts) {
        int widest = GetTextExtent(title).x + FromDIP(40);
        for (const wxString& text : texts)
            widest = std::max(widest, GetTextExtent(text).x + FromDIP(20));
        return widest;
    };
    // Columns must be appended in the order of the Column enum, whose values serve as column
    // indexes in GetColumn, SetTextValue and Compare.
    wxDataViewColumn* location =
        AppendTextColumn(_("File"), wxDATAVIEW_CELL_INERT, FromDIP(200), wxALIGN_LEFT, flags);
    location->GetRenderer()->EnableEllipsize(wxELLIPSIZE_MIDDLE);
    AppendTextColumn(_("Kind"), wxDATAVIEW_CELL_INERT,
                     width(_("Kind"), {KindText(ExportFile::Kind::FitbitWeightJson),
                            KindText(ExportFile::Kind::GoogleWeightCsv),
                                           KindText(ExportFile::Kind::AppleHealthXml)}),
                     wxALIGN_LEFT, flags);
    AppendTextColumn(_("Weigh-ins"), wxDATAVIEW_CELL_INERT, width(_("Weigh-ins"), {"10,000"}), wxALIGN_RIGHT,
                     flags);
    AppendTextColumn(_("First"), wxDATAVIEW_CELL_INERT, width(_("First"), {"2000-00-00"}), wxALIGN_LEFT, flags);
    AppendTextColumn(_("Last"), wxDATAVIEW_CELL_INERT, width(_("Last"), {"2000-00-00"}), wxALIGN_LEFT, flags);
    m_narrowestState = width(_("State"), {_("Reading..."), _("Not read")});
    AppendTextColumn(_("State"), wxDATAVIEW_CELL_INERT, m_narrowestState, wxALIGN_LEFT, flags);
    SetMinSize(FromDIP(wxSize(-1, 100)));

    // The rows are drawn in an inner window, which receives the mouse events, so the handler is
    // bound there and not on the control itself.
    GetMainWindow()->Bind(wxEVT_MOTION, &InputFileTable::OnMotion, this);
}

void InputFileTable::FitColumns()
{
    int fixed = 0;
    for (const Column column : {Kind, WeighIns, FirstDate, LastDate})
        fixed += GetColumn(column)->GetWidth();
    // Room for a vertical scroll bar is set aside whether or not one is showing, so its appearance
    // does not push the last column out of view.
    const int left = GetClientSize().x - fixed - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this) - FromDIP(4);
    // The state gets two fifths but never less than its usual texts need. With 1000 left over,
    // state takes 400 and location 600. With 200 left and a narrowest state of 90, state takes 90
    // and location its minimum (160 at standard DPI), so the columns are then wider than the
    // table.
    const int state = std::max(m_narrowestState, left * 2 / 5);
    GetColumn(State)->SetWidth(state);
    GetColumn(Location)->SetWidth(std::max(FromDIP(160), left - state));
}

void InputFileTable::ShowFiles(const std::vector<BatchInput>& inputs)
{
    DeleteAllItems();
    // Sized before any row is appended, because adding a row to a sorted table can call Compare at
    // once.
    m_store->counts.assign(inputs.size(), kUnknown);
    m_store->failing.assign(inputs.size(), false);
    m_read.assign(inputs.size(), Read());
    m_tips.clear();
    for (const BatchInput& input : inputs)
    {
        // One value per column, in the order of the Column enum.
        wxVector<wxVariant> row;
        row.push_back(input.file.DisplayName());
        row.push_back(KindText(input.file.GetKind()));
        row.push_back(wxString());
        row.push_back(wxString());
        row.push_back(wxString());
        row.push_back(_("Reading..."));
        AppendItem(row);
        m_tips.push_back(input.name);
    }
}

void InputFileTable::ShowPreview(std::size_t row, const FilePreview& preview)
{
    // `m_tips` has one entry per row, as do the other per-row vectors, so this one check covers
    // them all.
    if (row >= m_tips.size())
        return;
    m_read[row] = {true, preview.fails, preview.Reason(), FileDays(preview)};
    // Set before ShowCounts changes the cells, so that the row is redrawn with the matching
    // colour.
    m_store->failing[row] = preview.fails;
    ShowCounts(row);
    m_tips[row] = preview.input.name;
    // Only the first line of each message goes into the tooltip, one line per message.
    for (const wxString& message : preview.messages)
        m_tips[row] << "\n" << message.BeforeFirst('\n');
}

void InputFileTable::ShowRange(const ConversionOptions& options)
{
    // Kept so that files read later are counted within the same range.
    m_range = options;
    for (std::size_t row = 0; row < m_read.size(); ++row)
    {
        // Rows still waiting keep their placeholder text; ShowPreview counts them once they are
        // read.
        if (m_read[row].filled)
            ShowCounts(row);
    }
}

void InputFileTable::ShowCounts(std::size_t row)
{
    const Read& read = m_read[row];
    const unsigned int index = static_cast<unsigned int>(row);
    const FileDays::Kept kept = read.days.Within(m_range);
    // The sort key is updated before the cell text, since changing a cell can make a sorted table
    // compare rows again.
    m_store->counts[row] = read.fails ? kUnknown : kept.count;
    SetTextValue(read.fails ? wxString("-") : wxNumberFormatter::ToString(static_cast<long>(kept.count)), index,
                 WeighIns);
    SetTextValue(DateText(kept.first), index, FirstDate);
    SetTextValue(DateText(kept.last), index, LastDate);
    // The state needs both the file's total and the number kept, to tell an empty file from one
    // whose weigh-ins all fall outside the range.
    SetTextValue(StateText(read.fails, read.reason, read.days.Count(), kept.count), index, State);
}

// The row under the pointer shows its file's whole name and what the run
// will say of it.
void InputFileTable::OnMotion(wxMouseEvent& event)
{
    event.Skip();
    wxDataViewItem item;
    wxDataViewColumn* column = nullptr;
    // The event's position is relative to the inner window, while HitTest expects the control's
    // own coordinates, which include the header.
    const wxPoint point = ScreenToClient(GetMainWindow()->ClientToScreen(event.GetPosition()));
    HitTest(point, item, column);
    // ItemToRow gives the store row, which matches `m_tips` even when the view is sorted. Away
    // from the rows the item is invalid, and the tip becomes empty.
    const int row = item.IsOk() ? ItemToRow(item) : wxNOT_FOUND;
    const wxString tip = row >= 0 && static_cast<std::size_t>(row) < m_tips.size() ? m_tips[row] : wxString();
    // Set only when the text changes, so that moving within a row does not reset the tooltip at
    // each step.
    if (GetMainWindow()->GetToolTipText() != tip)
        GetMainWindow()->SetToolTip(tip);
}

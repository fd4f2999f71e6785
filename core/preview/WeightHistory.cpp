#include "WeightHistory.h"

#include <wx/intl.h>
#include <wx/numformatter.h>

#include <algorithm>
#include <memory>

namespace
{
bool Earlier(const PreviewWeighIn& first, const PreviewWeighIn& second)
{
    return first.localSeconds < second.localSeconds;
}

// Weights as written, as the chart and the table write them; only counts
// follow the locale.
wxString Weight(double weight, const wxString& unit)
{
    return wxString::Format("%s %s", wxString::FromCDouble(weight, 2), unit);
}
} // namespace

const WeightHistory::Held& WeightHistory::Empty()
{
    static const Held empty;
    return empty;
}

// The weigh-ins held so far are copied into the new history, not changed:
// a copy of this history may still be drawing them. A file's weigh-ins
// mostly come in time order already, and are then not sorted (which takes
// a buffer as large as they are).
void WeightHistory::Add(const std::deque<PreviewWeighIn>& weighIns)
{
    const std::vector<PreviewWeighIn>& held = WeighIns();
    auto next = std::make_shared<Held>();
    next->weighIns.reserve(held.size() + weighIns.size());
    next->weighIns.insert(next->weighIns.end(), held.begin(), held.end());
    next->weighIns.insert(next->weighIns.end(), weighIns.begin(), weighIns.end());
    const auto middle = next->weighIns.begin() + static_cast<std::ptrdiff_t>(held.size());
    if (!std::is_sorted(middle, next->weighIns.end(), Earlier))
        std::stable_sort(middle, next->weighIns.end(), Earlier);
    std::inplace_merge(next->weighIns.begin(), middle, next->weighIns.end(), Earlier);
    next->points.reserve(next->weighIns.size());
    for (const PreviewWeighIn& weighIn : next->weighIns)
        next->points.push_back({weighIn.Days(), weighIn.weight});
    m_held = std::move(next);
}

void WeightHistory::Clear()
{
    m_held.reset();
}

const std::vector<PreviewWeighIn>& WeightHistory::WeighIns() const
{
    return (m_held ? *m_held : Empty()).weighIns;
}

const std::vector<ChartGeometry::Point>& WeightHistory::Points() const
{
    return (m_held ? *m_held : Empty()).points;
}

wxString WeightHistory::Describe(const wxString& unit) const
{
    const std::vector<PreviewWeighIn>& weighIns = WeighIns();
    if (weighIns.empty())
        return _("No weigh-ins to show.");
    const auto range = std::minmax_element(weighIns.begin(), weighIns.end(),
                                           [](const PreviewWeighIn& a, const PreviewWeighIn& b) {
                                               return a.weight < b.weight;
                                           });
    const wxString count = wxNumberFormatter::ToString(static_cast<long>(weighIns.size()));
    const wxString lowest = Weight(range.first->weight, unit);
    const wxString highest = Weight(range.second->weight, unit);
    if (weighIns.size() == 1)
        return wxString::Format(_("%s weigh-in on %s; lowest %s, highest %s."), count,
                                weighIns.front().DateText(), lowest, highest);
    return wxString::Format(wxPLURAL("%s weigh-in from %s to %s; lowest %s, highest %s.",
                                     "%s weigh-ins from %s to %s; lowest %s, highest %s.", weighIns.size()),
                            count, weighIns.front().DateText(), weighIns.back().DateText(), lowest, highest);
}

#include "WeightHistory.h"

#include <wx/intl.h>
#include <wx/numformatter.h>

#include <algorithm>

namespace
{
bool Earlier(const PreviewWeighIn& first, const PreviewWeighIn& second)
{
    return first.Days() < second.Days();
}

// Weights as written, as the chart and the table write them; only counts
// follow the locale.
wxString Weight(double weight, const wxString& unit)
{
    return wxString::Format("%s %s", wxString::FromCDouble(weight, 2), unit);
}
} // namespace

void WeightHistory::Add(const std::vector<PreviewWeighIn>& weighIns)
{
    const std::size_t middle = m_weighIns.size();
    m_weighIns.insert(m_weighIns.end(), weighIns.begin(), weighIns.end());
    std::stable_sort(m_weighIns.begin() + static_cast<std::ptrdiff_t>(middle), m_weighIns.end(), Earlier);
    std::inplace_merge(m_weighIns.begin(), m_weighIns.begin() + static_cast<std::ptrdiff_t>(middle), m_weighIns.end(),
                       Earlier);
    m_points.clear();
    m_points.reserve(m_weighIns.size());
    for (const PreviewWeighIn& weighIn : m_weighIns)
        m_points.push_back({weighIn.Days(), weighIn.weight});
}

void WeightHistory::Clear()
{
    m_weighIns.clear();
    m_points.clear();
}

wxString WeightHistory::Describe(const wxString& unit) const
{
    if (m_weighIns.empty())
        return _("No weigh-ins to show.");
    const auto range = std::minmax_element(m_weighIns.begin(), m_weighIns.end(),
                                           [](const PreviewWeighIn& a, const PreviewWeighIn& b) {
                                               return a.weight < b.weight;
                                           });
    const wxString count = wxNumberFormatter::ToString(static_cast<long>(m_weighIns.size()));
    const wxString lowest = Weight(range.first->weight, unit);
    const wxString highest = Weight(range.second->weight, unit);
    if (m_weighIns.size() == 1)
        return wxString::Format(_("%s weigh-in on %s; lowest %s, highest %s."), count,
                                m_weighIns.front().DateText(), lowest, highest);
    return wxString::Format(wxPLURAL("%s weigh-in from %s to %s; lowest %s, highest %s.",
                                     "%s weigh-ins from %s to %s; lowest %s, highest %s.", m_weighIns.size()),
                            count, m_weighIns.front().DateText(), m_weighIns.back().DateText(), lowest, highest);
}

/*
 * Answers a screen reader from the chart's own current name and description, fetched at each call,
 * so nothing is cached.
 */
#include "WeightChartAccessible.h"

#if wxUSE_ACCESSIBILITY

#include "WeightChart.h"

WeightChartAccessible::WeightChartAccessible(WeightChart* chart) : wxWindowAccessible(chart), m_chart(chart)
{
}

wxAccStatus WeightChartAccessible::GetName(int childId, wxString* name)
{
    // The chart offers no child elements: for another id the output string stays untouched and the
    // status says so.
    if (childId != wxACC_SELF)
        return wxACC_NOT_IMPLEMENTED;
    *name = m_chart->GetName();
    return wxACC_OK;
}

wxAccStatus WeightChartAccessible::GetDescription(int childId, wxString* description)
{
    if (childId != wxACC_SELF)
        return wxACC_NOT_IMPLEMENTED;
    *description = m_chart->Description();
    return wxACC_OK;
}

wxAccStatus WeightChartAccessible::GetRole(int childId, wxAccRole* role)
{
    if (childId != wxACC_SELF)
        return wxACC_NOT_IMPLEMENTED;
    *role = wxROLE_SYSTEM_CHART;
    return wxACC_OK;
}

#endif

#pragma once

#include <wx/access.h>
#include <wx/window.h>

#if wxUSE_ACCESSIBILITY

class WeightChart;

// What a screen reader hears of the weight chart: a chart, its name, and
// its description in words (the count, the span, the lowest and highest).
class WeightChartAccessible : public wxWindowAccessible
{
public:
    explicit WeightChartAccessible(WeightChart* chart);

    wxAccStatus GetName(int childId, wxString* name) override;
    wxAccStatus GetDescription(int childId, wxString* description) override;
    wxAccStatus GetRole(int childId, wxAccRole* role) override;

private:
    WeightChart* m_chart;
};

#endif

#pragma once

#include "ChartGeometry.h"
#include "PreviewWeighIn.h"

#include <wx/string.h>

#include <vector>

// Every weigh-in a run will write, across all its files, in time order:
// what the weight chart draws and what its description says.
class WeightHistory
{
public:
    // Adds the weigh-ins of one more file; those of a time already held
    // come after them.
    void Add(const std::vector<PreviewWeighIn>& weighIns);
    void Clear();

    const std::vector<PreviewWeighIn>& WeighIns() const { return m_weighIns; }
    // The same as chart points, index for index.
    const std::vector<ChartGeometry::Point>& Points() const { return m_points; }

    // The history in words, for those who cannot see the chart: the count,
    // the span and the lowest and highest weight in `unit`.
    wxString Describe(const wxString& unit) const;

private:
    std::vector<PreviewWeighIn> m_weighIns;
    std::vector<ChartGeometry::Point> m_points;
};

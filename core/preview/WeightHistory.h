#pragma once

#include "ChartGeometry.h"
#include "PreviewWeighIn.h"

#include <wx/string.h>

#include <deque>
#include <memory>
#include <vector>

// Every weigh-in a run will write, across all its files, in time order:
// what the weight chart draws and what its description says. Copies share
// the weigh-ins they hold (the window and its chart hold the same history,
// millions of weigh-ins for a large export): adding to one leaves the
// others as they were.
class WeightHistory
{
public:
    // Adds the weigh-ins of one more file; those of a time already held
    // come after them.
    void Add(const std::deque<PreviewWeighIn>& weighIns);
    void Clear();

    const std::vector<PreviewWeighIn>& WeighIns() const;
    // The same as chart points, index for index.
    const std::vector<ChartGeometry::Point>& Points() const;

    // The history in words, for those who cannot see the chart: the count,
    // the span and the lowest and highest weight in `unit`.
    wxString Describe(const wxString& unit) const;

private:
    struct Held
    {
        std::vector<PreviewWeighIn> weighIns;
        std::vector<ChartGeometry::Point> points;
    };
    static const Held& Empty();

    std::shared_ptr<const Held> m_held; // null: none
};

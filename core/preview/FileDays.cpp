/*
 * Reduces a file's weigh-ins to sorted local day numbers once, so that each question about a range
 * of dates is answered from that list alone.
 */
#include "FileDays.h"

#include <algorithm>

FileDays::FileDays(const FilePreview& preview)
{
    m_days.reserve(preview.weighIns.size());
    for (const PreviewWeighIn& weighIn : preview.weighIns)
        m_days.push_back(weighIn.Local().Days());
    std::sort(m_days.begin(), m_days.end());
}

FileDays::Kept FileDays::Within(const ConversionOptions& options) const
{
    const auto inRange = [&options](std::int64_t day) { return options.InRange(day); };
    Kept kept;
    kept.count = static_cast<int>(std::count_if(m_days.begin(), m_days.end(), inRange));
    const auto first = std::find_if(m_days.begin(), m_days.end(), inRange);
    if (first == m_days.end())
        return kept;
    kept.first = *first;
    // Searched from the back; the dereference holds because the search from the front has already
    // found a day.
    kept.last = *std::find_if(m_days.rbegin(), m_days.rend(), inRange);
    return kept;
}

#include "YearFiles.h"

#include "WeighInSelector.h"

#include <algorithm>
#include <map>
#include <unordered_set>

namespace
{
std::vector<WeighIn> Distinct(const std::vector<WeighIn>& weighIns, const ConversionOptions& options)
{
    std::unordered_set<std::uint64_t> seen;
    std::vector<WeighIn> distinct;
    for (const WeighIn& weighIn : weighIns)
    {
        if (seen.insert(WeighInSelector::KeyOf(weighIn, options)).second)
            distinct.push_back(weighIn);
    }
    return distinct;
}

// A FIT file is read in the order of its instants; a CSV file holds local
// times, and of the hour a clock shows twice the earlier comes first.
void SortByTime(std::vector<WeighIn>& weighIns, OutputFormat format)
{
    std::stable_sort(weighIns.begin(), weighIns.end(), [format](const WeighIn& first, const WeighIn& second) {
        if (format == OutputFormat::Fit)
            return first.utcSeconds < second.utcSeconds;
        const std::uint64_t firstKey = first.local.Key(true);
        const std::uint64_t secondKey = second.local.Key(true);
        if (firstKey != secondKey)
            return firstKey < secondKey;
        return first.utcSeconds < second.utcSeconds;
    });
}

// Consecutive parts of whole days, each as full as kMostWeighIns allows
// (a single day of more than that makes a part of its own).
std::vector<std::vector<WeighIn>> Parts(const std::vector<WeighIn>& year)
{
    std::vector<std::vector<WeighIn>> parts(1);
    for (std::size_t start = 0; start < year.size();)
    {
        std::size_t end = start;
        while (end < year.size() && year[end].local.Days() == year[start].local.Days())
            ++end;
        const std::size_t dayCount = end - start;
        if (!parts.back().empty() && parts.back().size() + dayCount > YearFiles::kMostWeighIns)
            parts.emplace_back();
        parts.back().insert(parts.back().end(), year.begin() + start, year.begin() + end);
        start = end;
    }
    return parts;
}
} // namespace

std::vector<YearFiles::Part> YearFiles::Split(const std::vector<WeighIn>& weighIns, const ConversionOptions& options)
{
    std::map<int, std::vector<WeighIn>> years;
    for (WeighIn& weighIn : Distinct(weighIns, options))
        years[weighIn.local.Year()].push_back(std::move(weighIn));
    std::vector<Part> parts;
    for (auto& [year, yearWeighIns] : years)
    {
        SortByTime(yearWeighIns, options.format);
        std::vector<std::vector<WeighIn>> cut = Parts(yearWeighIns);
        for (std::size_t index = 0; index < cut.size(); ++index)
        {
            wxString name = wxString::Format("weight-%04d", year);
            if (cut.size() > 1)
                name << "-" << (index + 1);
            parts.push_back({name, std::move(cut[index])});
        }
    }
    return parts;
}

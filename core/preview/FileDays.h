#pragma once

#include "ConversionOptions.h"
#include "FilePreview.h"

#include <cstdint>
#include <optional>
#include <vector>

// The local dates of one file's weigh-ins, as its preview read them without
// a range of dates: how many of them a range keeps, and the first and the
// last it keeps, by the rule the run's selector applies
// (ConversionOptions::InRange on the local date). So the window's table
// counts what a run with the range will write, without reading the files
// again as the range changes, while its chart shows the whole history.
class FileDays
{
public:
    FileDays() = default;
    explicit FileDays(const FilePreview& preview);

    struct Kept
    {
        int count = 0;
        // Day numbers (WeighInTime::DaysFromCivil); unset when none is kept.
        std::optional<std::int64_t> first;
        std::optional<std::int64_t> last;
    };
    // What a run of `options` keeps of the file: all of it without a range.
    Kept Within(const ConversionOptions& options) const;

    int Count() const { return static_cast<int>(m_days.size()); }

private:
    std::vector<std::int64_t> m_days; // in ascending order
};

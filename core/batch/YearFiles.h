#pragma once

#include "ConversionOptions.h"
#include "WeighIn.h"

#include <wx/string.h>

#include <vector>

// The weigh-ins of a whole run cut into one output per calendar year of
// their local date: "weight-2019", or for a year of more than kMostWeighIns
// consecutive parts of whole days, "weight-2019-1", "weight-2019-2", ...
// (uploads of about 1,000 weigh-ins in one FIT file fail at Garmin
// Connect; 500 work).
namespace YearFiles
{
const std::size_t kMostWeighIns = 500;

struct Part
{
    wxString name; // without folder or extension
    std::vector<WeighIn> weighIns;
};

// `weighIns` in the run's order of files: of two that an output of
// `options` cannot tell apart (WeighInSelector::KeyOf) the first is kept,
// as within one file. Each part holds its weigh-ins in time order (with
// FIT, of their instants), the parts in the order of their years.
std::vector<Part> Split(const std::vector<WeighIn>& weighIns, const ConversionOptions& options);
} // namespace YearFiles

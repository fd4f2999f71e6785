#include "FilePreview.h"

#include <algorithm>

namespace
{
bool Earlier(const PreviewWeighIn& first, const PreviewWeighIn& second)
{
    return first.Days() < second.Days();
}
} // namespace

const PreviewWeighIn* FilePreview::First() const
{
    const auto found = std::min_element(weighIns.begin(), weighIns.end(), Earlier);
    return found == weighIns.end() ? nullptr : &*found;
}

// The last of equal ones, as a run writes only the first of a day anyway.
const PreviewWeighIn* FilePreview::Last() const
{
    const auto found = std::max_element(weighIns.begin(), weighIns.end(), Earlier);
    return found == weighIns.end() ? nullptr : &*found;
}

wxString FilePreview::Reason() const
{
    if (messages.empty())
        return wxString();
    // A file that fails ends with the run's word on it; what the reader
    // met before says where, in its own terms.
    wxString reason = (fails ? messages.back() : messages.front()).BeforeFirst('\n');
    reason.StartsWith("Error - ", &reason);
    reason.StartsWith(input.name + ": ", &reason);
    if (reason.EndsWith(":") || reason.EndsWith("."))
        reason.RemoveLast();
    return reason;
}

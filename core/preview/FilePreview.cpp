#include "FilePreview.h"

#include <algorithm>

namespace
{
bool Earlier(const PreviewWeighIn& first, const PreviewWeighIn& second)
{
    return first.localSeconds < second.localSeconds;
}

bool IsSpace(wxUniChar c)
{
    return c == ' ' || c == 0x00A0 || c == 0x202F;
}

void TrimSpaces(wxString& text)
{
    while (!text.empty() && IsSpace(text[0]))
        text.erase(0, 1);
    while (!text.empty() && IsSpace(text.Last()))
        text.RemoveLast();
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
    if (fails)
        return failure;
    if (messages.empty())
        return wxString();
    wxString reason = messages.front().BeforeFirst('\n');
    // A language may set its colon apart with a (no-break) space: "name : ...".
    wxString rest;
    if (reason.StartsWith(input.name, &rest))
    {
        TrimSpaces(rest);
        if (rest.StartsWith(":", &rest))
            reason = rest;
    }
    TrimSpaces(reason);
    if (reason.EndsWith(":") || reason.EndsWith("."))
        reason.RemoveLast();
    TrimSpaces(reason);
    return reason;
}

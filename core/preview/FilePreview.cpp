#include "FilePreview.h"

#include <wx/translation.h>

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
    if (messages.empty())
        return wxString();
    // A file that fails ends with the run's word on it; what the reader
    // met before says where, in its own terms.
    wxString reason = (fails ? messages.back() : messages.front()).BeforeFirst('\n');
    // TRANSLATORS: how the error messages begin, as in "Error - File not found:"; the file table
    // leaves it out. Write it exactly as this language's error messages begin.
    if (!reason.StartsWith(_("Error - "), &reason))
        reason.StartsWith("Error - ", &reason);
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

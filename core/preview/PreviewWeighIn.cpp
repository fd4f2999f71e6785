#include "PreviewWeighIn.h"

#include <string>

PreviewWeighIn PreviewWeighIn::Of(const WeighIn& weighIn, bool withTime)
{
    PreviewWeighIn preview;
    preview.local = weighIn.local;
    preview.hasTime = withTime;
    preview.weight = weighIn.weight;
    preview.bmi = weighIn.bmi;
    preview.fat = weighIn.fat;
    return preview;
}

double PreviewWeighIn::Days() const
{
    return static_cast<double>(local.CalendarSeconds()) / 86400.0;
}

wxString PreviewWeighIn::DateText() const
{
    std::string text;
    local.AppendTo(text, false);
    return wxString::FromAscii(text.c_str());
}

// The time is what follows "YYYY-MM-DD " in the text with the time.
wxString PreviewWeighIn::TimeText() const
{
    std::string text;
    local.AppendTo(text, true);
    return wxString::FromAscii(text.c_str() + 11);
}

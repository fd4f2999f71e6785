#pragma once

#include <wx/font.h>

#include <functional>

// The fonts the weight chart writes its labels in. A graphics context takes
// a font by its face name alone, and where its renderer cannot find that
// face it may draw no text at all: GDI+ on Windows knows only installed
// TrueType and OpenType families (not GDI's substitute names nor bitmap
// fonts, and under Wine not a face its own font list spells otherwise), and
// built with mingw-w64's headers it then gets no font rather than a stand-in,
// so every text measures empty and draws nothing. The chart therefore takes
// the first font its renderer can measure: the window's own, then the
// system's GUI font, then a common sans-serif face the system has, then any
// face it has; always at the window font's size.
struct WeightChartFont
{
    wxFont regular;
    // Regular made bold, or regular itself where its bold cannot be drawn.
    wxFont bold;

    // Whether the renderer can draw text in a font.
    using Usable = std::function<bool(const wxFont&)>;

    static WeightChartFont Choose(const wxFont& preferred, const Usable& usable);
    // Asks the default graphics renderer, the one that paints the chart.
    static WeightChartFont Choose(const wxFont& preferred);
};

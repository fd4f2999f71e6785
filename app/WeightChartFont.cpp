#include "WeightChartFont.h"

#include <wx/fontenum.h>
#include <wx/graphics.h>
#include <wx/settings.h>

#include <memory>
#include <vector>

namespace
{
// Sans-serif faces found on most systems: Windows' own, Wine's, and those
// of Linux desktops.
const char* const kCommonFaces[] = {"Segoe UI", "Tahoma", "Arial", "Microsoft Sans Serif", "DejaVu Sans",
                                    "Liberation Sans"};

// `preferred` in the face `face`: the same size, weight and style.
wxFont InFace(const wxFont& preferred, const wxString& face)
{
    wxFont font(preferred);
    font.SetFaceName(face);
    return font;
}

// The system's GUI font at the size of `preferred`.
wxFont GuiFont(const wxFont& preferred)
{
    wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    if (preferred.IsOk())
    {
        font.SetFractionalPointSize(preferred.GetFractionalPointSize());
        font.SetWeight(preferred.GetWeight());
    }
    return font;
}

// The first usable of the window's font, the GUI font and the common
// faces; an invalid font when none is.
wxFont FirstUsualFont(const wxFont& preferred, const WeightChartFont::Usable& usable)
{
    if (preferred.IsOk() && usable(preferred))
        return preferred;
    const wxFont gui = GuiFont(preferred);
    if (gui.IsOk() && usable(gui))
        return gui;
    for (const char* face : kCommonFaces)
    {
        if (!wxFontEnumerator::IsValidFacename(face))
            continue;
        const wxFont font = InFace(gui, face);
        if (font.IsOk() && usable(font))
            return font;
    }
    return wxFont();
}

// The first usable face of all the system has, in its order; an invalid
// font when none is. Only asked when the usual fonts all fail.
wxFont FirstUsableFace(const wxFont& preferred, const WeightChartFont::Usable& usable)
{
    const wxFont gui = GuiFont(preferred);
    for (const wxString& face : wxFontEnumerator::GetFacenames())
    {
        // "@" faces are the vertical variants of East Asian fonts.
        if (face.StartsWith("@"))
            continue;
        const wxFont font = InFace(gui, face);
        if (font.IsOk() && usable(font))
            return font;
    }
    return wxFont();
}
} // namespace

WeightChartFont WeightChartFont::Choose(const wxFont& preferred, const Usable& usable)
{
    WeightChartFont chosen;
    chosen.regular = FirstUsualFont(preferred, usable);
    if (!chosen.regular.IsOk())
        chosen.regular = FirstUsableFace(preferred, usable);
    // Nothing the renderer can draw: the window's font, for what it does.
    if (!chosen.regular.IsOk())
        chosen.regular = preferred.IsOk() ? preferred : wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    chosen.bold = chosen.regular.Bold();
    if (!usable(chosen.bold))
        chosen.bold = chosen.regular;
    return chosen;
}

WeightChartFont WeightChartFont::Choose(const wxFont& preferred)
{
    std::unique_ptr<wxGraphicsContext> context(wxGraphicsRenderer::GetDefaultRenderer()->CreateMeasuringContext());
    if (!context)
        return Choose(preferred, [](const wxFont&) { return true; });
    // A font the renderer cannot find measures every text as empty.
    return Choose(preferred, [&context](const wxFont& font) {
        context->SetFont(font, *wxBLACK);
        double width = 0;
        double height = 0;
        context->GetTextExtent("0", &width, &height);
        return width > 0 && height > 0;
    });
}

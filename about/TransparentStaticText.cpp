#include "TransparentStaticText.h"

#include <wx/dcclient.h>

wxIMPLEMENT_DYNAMIC_CLASS(TransparentStaticText, wxStaticText);

wxBEGIN_EVENT_TABLE(TransparentStaticText, wxStaticText)
    EVT_PAINT(TransparentStaticText::OnPaint)
wxEND_EVENT_TABLE()

TransparentStaticText::TransparentStaticText() = default;

TransparentStaticText::TransparentStaticText(wxWindow* parent,
                                             wxWindowID id,
                                             const wxString& label,
                                             const wxPoint& pos,
                                             const wxSize& size,
                                             long style,
                                             const wxString& name)
    : wxStaticText(parent, id, label, pos, size, style, name)
{
}

// Replaces the standard drawing of the static text, which would fill the
// control's background first.
void TransparentStaticText::OnPaint(wxPaintEvent& WXUNUSED(event))
{
    wxPaintDC dc(this);
    PaintLabel(dc);
}

void TransparentStaticText::PaintLabel(wxDC& dc)
{
    dc.SetFont(GetFont());
    dc.SetTextForeground(GetForegroundColour());
    // The background mode stays the toolkit's default, transparent, so
    // only the glyphs are drawn. The label is drawn as set: no accelerator
    // is underlined.
    const wxSize size = dc.GetSize();
    dc.DrawLabel(GetLabel(), wxNullBitmap, wxRect(0, 0, size.x, size.y), GetWindowStyle() & wxALIGN_MASK, -1);
}

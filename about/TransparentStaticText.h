#pragma once

#include <wx/stattext.h>

class wxDC;

// A static text that draws only the glyphs of its label, in its own font
// and colour, and no background: whatever its parent paints underneath
// (the picture of a wxImagePanel) stays visible around the letters. Create
// it with wxTRANSPARENT_WINDOW; the alignment bits of the style
// (wxALIGN_CENTRE and friends) place the text inside the control.
class TransparentStaticText : public wxStaticText
{
public:
    TransparentStaticText();
    TransparentStaticText(wxWindow* parent,
                          wxWindowID id,
                          const wxString& label,
                          const wxPoint& pos = wxDefaultPosition,
                          const wxSize& size = wxDefaultSize,
                          long style = 0,
                          const wxString& name = wxStaticTextNameStr);

    virtual void OnPaint(wxPaintEvent& event);

    // The drawing done by OnPaint, on any device context the size of the
    // control's client area.
    void PaintLabel(wxDC& dc);

private:
    wxDECLARE_DYNAMIC_CLASS(TransparentStaticText);
    wxDECLARE_EVENT_TABLE();
};

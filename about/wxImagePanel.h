#pragma once

#include <wx/bitmap.h>
#include <wx/panel.h>

class wxDC;

// A panel that paints a bitmap as its whole background, either at the
// bitmap's own size in the top left corner or stretched over the panel.
// Child controls sit on top of the picture.
class wxImagePanel : public wxPanel
{
public:
    explicit wxImagePanel(wxWindow* parent);
    ~wxImagePanel() override;

    void SetBitmap(const wxBitmap& bitmap);
    void SetStretch(bool stretch);

    void OnPaint(wxPaintEvent& event);

    // The drawing done by OnPaint, on any device context the size of the
    // panel; kept apart so that it can also draw into a memory bitmap.
    void PaintBackground(wxDC& dc);

private:
    wxBitmap m_bitmap;
    bool m_stretch;

    wxDECLARE_CLASS(wxImagePanel);
};

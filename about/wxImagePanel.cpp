#include "wxImagePanel.h"

#include <wx/dcclient.h>
#include <wx/intl.h>

wxIMPLEMENT_CLASS(wxImagePanel, wxPanel);

wxImagePanel::wxImagePanel(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, wxGetTranslation("ImagePanel")),
      m_bitmap(wxNullBitmap),
      m_stretch(false)
{
    Connect(wxID_ANY, wxEVT_PAINT, wxPaintEventHandler(wxImagePanel::OnPaint), nullptr, this);
}

wxImagePanel::~wxImagePanel() = default;

void wxImagePanel::SetBitmap(const wxBitmap& bitmap)
{
    m_bitmap = bitmap;
    Refresh(true);
}

void wxImagePanel::SetStretch(bool stretch)
{
    m_stretch = stretch;
    Refresh(true);
}

void wxImagePanel::OnPaint(wxPaintEvent& WXUNUSED(event))
{
    wxPaintDC dc(this);
    PaintBackground(dc);
}

void wxImagePanel::PaintBackground(wxDC& dc)
{
    dc.Clear();
    if (!m_bitmap.IsOk())
        return;

    // The two factors are independent: the picture fills the panel exactly
    // and gives up its aspect ratio. A picture without area cannot be
    // scaled and is drawn as it is.
    const int width = m_bitmap.GetWidth();
    const int height = m_bitmap.GetHeight();
    if (m_stretch && width > 0 && height > 0)
    {
        // The panel has no border, so its size is its client area.
        const wxSize size = GetSize();
        dc.SetUserScale(double(size.x) / width, double(size.y) / height);
    }
    dc.DrawBitmap(m_bitmap, 0, 0, false);
    // Whoever draws on this context next expects it unscaled.
    dc.SetUserScale(1.0, 1.0);
}

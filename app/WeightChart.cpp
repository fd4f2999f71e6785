/*
 * Paints the weigh-ins as a line over time and finds the one near the pointer. The setters store
 * what to show and ask for a repaint; OnPaint() then has Draw() lay down background, axes, line,
 * veil and hover label, placed by a ChartGeometry made from the points and the plot area.
 * PointAt() builds its geometry from the same two, so that a hit matches the picture. The plot
 * area is cached and depends on the window's size, the history, the unit and the label font.
 * LabelFont() may drop that cache, so it has to be called before the cache is consulted.
 */
#include "WeightChart.h"

#include "WeightChartAccessible.h"

#include <wx/dcbuffer.h>
#include <wx/graphics.h>
#include <wx/intl.h>
#include <wx/settings.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
const wxColour kLineColour(0x1F, 0x6F, 0xB2);
// Points per piece of the line stroked as one figure.
const std::size_t kPieceLength = 32;

// `amount` of `over` laid on `under`: for greys that suit light and dark
// themes alike.
wxColour Blend(const wxColour& under, const wxColour& over, double amount)
{
    // The bytes are promoted to int, so b - a may be negative: 255 taken towards 0 by 0.12 is 255
    // - 30.6 = 224.4, stored as 224. An amount from 0 to 1 keeps the result within a byte.
    auto mix = [amount](unsigned char a, unsigned char b) {
        return static_cast<unsigned char>(std::lround(a + (b - a) * amount));
    };
    return wxColour(mix(under.Red(), over.Red()), mix(under.Green(), over.Green()), mix(under.Blue(), over.Blue()));
}

// Asked of the system at each use instead of being kept, so the next paint follows a change of
// theme.
wxColour Background()
{
    return wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
}

wxColour Ink()
{
    return wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
}

// Measures in the font the context has at that moment, so the caller must have set it first.
double TextWidth(wxGraphicsContext& context, const wxString& text)
{
    double width = 0;
    double height = 0;
    context.GetTextExtent(text, &width, &height);
    return width;
}

double TextHeight(wxGraphicsContext& context)
{
    double width = 0;
    double height = 0;
    context.GetTextExtent("0", &width, &height);
    return height;
}
} // namespace

WeightChart::WeightChart(wxWindow* parent, wxWindowID id)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE | wxBORDER_NONE)
{
    // wxAutoBufferedPaintDC needs this style. The toolkit then leaves the background alone, so
    // Draw() has to fill the whole client area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetName(_("Weight chart"));
    m_emptyText = _("Choose your export (from Fitbit or Google Takeout, or the Health app's \"Export All Health Data\"): the weight of every weigh-in found is drawn here.");
    Bind(wxEVT_PAINT, &WeightChart::OnPaint, this);
    Bind(wxEVT_MOTION, &WeightChart::OnMotion, this);
    Bind(wxEVT_LEAVE_WINDOW, &WeightChart::OnLeave, this);
#if wxUSE_ACCESSIBILITY
    // The window takes ownership of the object and deletes it.
    SetAccessible(new WeightChartAccessible(this));
#endif
}

void WeightChart::SetHistory(const WeightHistory& history, const wxString& unit)
{
    m_history = history;
    m_unit = unit;
    // The index belongs to the old weigh-ins; in the new history it could mean another one or lie
    // past the end.
    m_hovered = ChartGeometry::npos;
    // New weights or another unit can change the widest label, and with it the plot's left edge.
    m_areaKnown = false;
    Refresh();
}

void WeightChart::SetRange(const ConversionOptions& options)
{
    // The plot area stays valid, as the range moves only the veil and no label.
    m_fromDay = options.fromDay;
    m_toDay = options.toDay;
    Refresh();
}

void WeightChart::SetEmptyText(const wxString& text)
{
    m_emptyText = text;
    // While weigh-ins are on show the text is not visible, so it is just kept for later.
    if (m_history.WeighIns().empty())
        Refresh();
}

wxString WeightChart::Description() const
{
    return m_history.Describe(m_unit);
}

wxSize WeightChart::DoGetBestClientSize() const
{
    return FromDIP(wxSize(480, 220));
}

void WeightChart::OnPaint(wxPaintEvent& WXUNUSED(event))
{
    // Made before anything can fail: a paint handler must create its paint DC even if it draws
    // nothing, or Windows keeps sending paint events for the same area.
    wxAutoBufferedPaintDC dc(this);
    std::unique_ptr<wxGraphicsContext> context(wxGraphicsContext::Create(dc));
    if (context)
        Draw(*context, GetClientSize());
}

const WeightChartFont& WeightChart::LabelFont() const
{
    const wxFont font = GetFont();
    // Choosing a font means trying out faces, too much work for each paint and pointer move. The
    // key is the window's font, not the chosen one: the two may differ, and comparing with the
    // chosen one would then choose anew at each call.
    if (!m_labelFontFor.IsOk() || m_labelFontFor != font)
    {
        m_labelFont = WeightChartFont::Choose(font);
        m_labelFontFor = font;
        // The labels' room depends on their font.
        m_areaKnown = false;
    }
    return m_labelFont;
}

// Kept for the pointer's moves until the size or the weigh-ins change.
ChartGeometry::Area WeightChart::PlotArea(wxGraphicsContext& context, const wxSize& size) const
{
    // The context is not part of the key, so each caller must have set the regular label font on
    // it; a measurement in another font would be kept and used by later paints and hits.
    if (!m_areaKnown || m_areaSize != size)
    {
        m_area = MeasurePlotArea(context, size);
        m_areaSize = size;
        m_areaKnown = true;
    }
    return m_area;
}

ChartGeometry::Area WeightChart::MeasurePlotArea(wxGraphicsContext& context, const wxSize& size) const
{
    // Room on the left for the widest weight label: measured on a rough
    // geometry first, as the labels depend on the height only.
    const double text = TextHeight(context);
    const double top = text + FromDIP(10);
    const double bottom = text + FromDIP(12);
    // At least 1, here and for the width below, so that a window smaller than its margins still
    // gives an area of positive size.
    const double height = std::max(1.0, size.y - top - bottom);
    // Left edge 0 and width 100 are placeholders. The height must be the final one, or the ticks
    // measured here would not be those drawn later.
    const ChartGeometry rough(m_history.Points(), ChartGeometry::Area{0, top, 100, height});
    // The unit stands in the same right-aligned column as the weight labels, so it counts for the
    // width too.
    double labels = TextWidth(context, m_unit);
    for (const ChartGeometry::Tick& tick : rough.WeightTicks())
        labels = std::max(labels, TextWidth(context, tick.label));
    // Labels end 8 DIP before the plot, which leaves 6 at the window's edge. At 100% scale a
    // widest label of 40 pixels gives left = 54, and that label runs from 6 to 46.
    const double left = labels + FromDIP(14);
    // DrawAxes() lets a date label reach 20 DIP past the plot; 4 more keep it off the window's
    // edge.
    const double right = FromDIP(24);
    return ChartGeometry::Area{left, top, std::max(1.0, size.x - left - right), height};
}

void WeightChart::Draw(wxGraphicsContext& context, const wxSize& size) const
{
    context.SetAntialiasMode(wxANTIALIAS_DEFAULT);
    context.SetBrush(wxBrush(Background()));
    context.SetPen(*wxTRANSPARENT_PEN);
    context.DrawRectangle(0, 0, size.x, size.y);
    // Set before PlotArea(), which measures with the context's current font.
    context.SetFont(LabelFont().regular, Blend(Background(), Ink(), 0.7));
    if (m_history.WeighIns().empty())
    {
        double width = 0;
        double height = 0;
        context.GetTextExtent(m_emptyText, &width, &height);
        // A text wider than the window starts at its left edge, so that its beginning stays
        // readable.
        context.DrawText(m_emptyText, std::max(0.0, (size.x - width) / 2), (size.y - height) / 2);
        return;
    }
    const ChartGeometry::Area area = PlotArea(context, size);
    const ChartGeometry geometry(m_history.Points(), area);
    DrawAxes(context, geometry, area);
    context.PushState();
    // The margin of 4 DIP spares the dots, 2.5 DIP in radius, and the line's round caps when a
    // point lies on the plot's edge.
    context.Clip(area.left - FromDIP(4), area.top - FromDIP(4), area.width + FromDIP(8), area.height + FromDIP(8));
    DrawLine(context, geometry);
    context.PopState();
    // Drawn after the clip is lifted. The veil must follow the line to dim it, and the hover label
    // comes last so that nothing covers it.
    ShadeOutsideRange(context, geometry, area);
    DrawHovered(context, geometry, area);
}

// A veil of the ink's colour over the days before the range and after it,
// the line still showing through: a day is in the range as a whole.
void WeightChart::ShadeOutsideRange(wxGraphicsContext& context, const ChartGeometry& geometry,
                                    const ChartGeometry::Area& area) const
{
    const double right = area.left + area.width;
    // Clamped to the plot: a range that starts after the last date shown veils all of it, and one
    // that starts before the first date leaves from >= to and draws nothing.
    const auto shade = [&](double from, double to) {
        from = std::max(from, area.left);
        to = std::min(to, right);
        if (to > from)
            context.DrawRectangle(from, area.top, to - from, area.height);
    };
    const wxColour ink = Ink();
    context.SetPen(*wxTRANSPARENT_PEN);
    context.SetBrush(wxBrush(wxColour(ink.Red(), ink.Green(), ink.Blue(), 44)));
    if (m_fromDay)
        shade(area.left, geometry.X(static_cast<double>(*m_fromDay)));
    // The last day belongs to the range, so the veil starts where the next day does: with m_toDay
    // at 100, at X(101).
    if (m_toDay)
        shade(geometry.X(static_cast<double>(*m_toDay + 1)), right);
}

// Grid lines at every tick, labels outside the plot, the unit above the
// weight labels.
void WeightChart::DrawAxes(wxGraphicsContext& context, const ChartGeometry& geometry,
                           const ChartGeometry::Area& area) const
{
    const wxColour grid = Blend(Background(), Ink(), 0.12);
    const wxColour label = Blend(Background(), Ink(), 0.7);
    const double text = TextHeight(context);
    const double right = area.left + area.width;
    const double bottom = area.top + area.height;

    wxGraphicsPath lines = context.CreatePath();
    for (const ChartGeometry::Tick& tick : geometry.WeightTicks())
    {
        // A line one pixel wide centred on a half coordinate fills one row of pixels instead of
        // blurring over two: 41.3 becomes 41.5. The vertical lines and the axis do the same.
        const double y = std::round(tick.position) + 0.5;
        lines.MoveToPoint(area.left, y);
        lines.AddLineToPoint(right, y);
        context.DrawText(tick.label, area.left - FromDIP(8) - TextWidth(context, tick.label), y - text / 2);
    }
    for (const ChartGeometry::Tick& tick : geometry.DateTicks())
    {
        const double x = std::round(tick.position) + 0.5;
        lines.MoveToPoint(x, area.top);
        lines.AddLineToPoint(x, bottom + FromDIP(4));
        const double width = TextWidth(context, tick.label);
        // Centred under its tick unless that would run too far right. At 100% scale, with the plot
        // ending at 600, a label 60 wide at x = 590.5 would start at 560.5 and end at 620.5; the
        // limit of 620 moves its start to 560.
        context.DrawText(tick.label, std::min(x - width / 2, right + FromDIP(20) - width), bottom + FromDIP(6));
    }
    context.SetPen(wxPen(grid, 1));
    context.StrokePath(lines);
    context.SetPen(wxPen(Blend(Background(), Ink(), 0.35), 1));
    context.StrokeLine(area.left, std::round(bottom) + 0.5, right, std::round(bottom) + 0.5);

    context.SetFont(LabelFont().bold, label);
    context.DrawText(m_unit, area.left - FromDIP(8) - TextWidth(context, m_unit), area.top - text - FromDIP(8));
    // Back to the regular font, which DrawHovered() relies on when it measures its label.
    context.SetFont(LabelFont().regular, label);
}

// One path per stretch without a gap; dots where the points are far
// enough apart to be told apart, and always for a weigh-in standing alone.
void WeightChart::DrawLine(wxGraphicsContext& context, const ChartGeometry& geometry) const
{
    const std::vector<ChartGeometry::Point>& points = m_history.Points();
    // FromDIP() on an int gives whole pixels; scaling 25 and dividing by 10 keeps the fraction of
    // a 2.5 DIP radius. The pen's width of 1.5 DIP is made the same way.
    const double dot = FromDIP(25) / 10.0;
    // Dots need on average more than three radii of width per point. At 100% scale that is 7.5
    // pixels: over 600 pixels, 79 points (592.5) get dots and 80 (exactly 600) do not.
    const bool dots = geometry.X(geometry.LastDay()) - geometry.X(geometry.FirstDay()) > points.size() * dot * 3;
    wxGraphicsPath line = context.CreatePath();
    wxGraphicsPath marks = context.CreatePath();
    for (const auto& run : geometry.Runs())
    {
        // In short pieces: a long zigzag costs the rasterizer far more to
        // stroke as one figure than as many, and with round caps the
        // pieces join as the whole would.
        const std::vector<std::pair<double, double>> pixels = geometry.LinePixels(run.first, run.second);
        line.MoveToPoint(pixels.front().first, pixels.front().second);
        for (std::size_t index = 1; index < pixels.size(); ++index)
        {
            // Each new piece starts again at the pixel before, so no segment is lost: at index 32
            // the path moves to pixel 31 and then draws to 32.
            if (index % kPieceLength == 0)
                line.MoveToPoint(pixels[index - 1].first, pixels[index - 1].second);
            line.AddLineToPoint(pixels[index].first, pixels[index].second);
        }
        // A run is half-open, from first up to but not including second. A run of one point has no
        // segment to stroke and would be invisible without its dot.
        if (dots || run.second - run.first == 1)
        {
            for (std::size_t index = run.first; index < run.second; ++index)
                marks.AddCircle(geometry.X(points[index].days), geometry.Y(points[index].weight), dot);
        }
    }
    wxGraphicsPenInfo pen(kLineColour, FromDIP(15) / 10.0);
    pen.Join(wxJOIN_ROUND).Cap(wxCAP_ROUND);
    context.SetPen(context.CreatePen(pen));
    context.StrokePath(line);
    context.SetPen(*wxTRANSPARENT_PEN);
    context.SetBrush(wxBrush(kLineColour));
    context.FillPath(marks);
}

// A guide down to the date axis, the point ringed, and a label with its
// date, time and values beside it, kept inside the window.
void WeightChart::DrawHovered(wxGraphicsContext& context, const ChartGeometry& geometry,
                              const ChartGeometry::Area& area) const
{
    // Covers the case of no point under the pointer and keeps the index below within bounds.
    if (m_hovered >= m_history.WeighIns().size())
        return;
    const PreviewWeighIn& weighIn = m_history.WeighIns()[m_hovered];
    const double x = geometry.X(weighIn.Days());
    const double y = geometry.Y(weighIn.weight);
    context.SetPen(wxPen(Blend(Background(), kLineColour, 0.5), 1, wxPENSTYLE_SHORT_DASH));
    context.StrokeLine(x, area.top, x, area.top + area.height);
    context.SetPen(wxPen(Background(), FromDIP(2)));
    context.SetBrush(wxBrush(kLineColour));
    context.DrawEllipse(x - FromDIP(5), y - FromDIP(5), FromDIP(10), FromDIP(10));

    const wxString when = weighIn.hasTime ? weighIn.DateText() + "  " + weighIn.TimeText() : weighIn.DateText();
    const wxString values = wxString::Format(_("%.2f %s   BMI %.2f   Fat %.2f %%"), weighIn.weight, m_unit,
                                             weighIn.bmi, weighIn.fat);
    const double text = TextHeight(context);
    const double pad = FromDIP(6);
    const double width = std::max(TextWidth(context, when), TextWidth(context, values)) + 2 * pad;
    const double height = 2 * text + 2 * pad + FromDIP(2);
    double left = x + FromDIP(12);
    // Right of the point unless it would pass the plot by more than 20 DIP. At 100% scale, with
    // the plot ending at 600, x = 500 and a width of 200, the right side would end at 712, beyond
    // 620, so the label goes to the left, from 288 to 488.
    if (left + width > area.left + area.width + FromDIP(20))
        left = x - FromDIP(12) - width;
    // The outer max() wins when the label is taller than the plot: its top line then stays in view
    // and the rest hangs over the bottom.
    double top = std::max(area.top, std::min(y - height / 2, area.top + area.height - height));
    context.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT), 1));
    context.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK)));
    context.DrawRoundedRectangle(left, top, width, height, FromDIP(4));
    context.SetFont(LabelFont().bold, wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
    context.DrawText(when, left + pad, top + pad);
    context.SetFont(LabelFont().regular, wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT));
    context.DrawText(values, left + pad, top + pad + text + FromDIP(2));
}

void WeightChart::PointAt(const wxPoint& position)
{
    std::size_t hovered = ChartGeometry::npos;
    if (!m_history.WeighIns().empty())
    {
        // Called before m_areaKnown is tested, as a changed window font clears that flag.
        const wxFont& font = LabelFont().regular;
        ChartGeometry::Area area = m_area;
        if (!m_areaKnown || m_areaSize != GetClientSize())
        {
            // Measured as the paint handler measures, without drawing.
            std::unique_ptr<wxGraphicsContext> context(wxGraphicsContext::Create());
            context->SetFont(font, Ink());
            area = PlotArea(*context, GetClientSize());
        }
        const ChartGeometry geometry(m_history.Points(), area);
        // The index is found among Points() but used on WeighIns(), so the two must keep the same
        // order.
        hovered = geometry.PointNear(position.x, position.y, FromDIP(12));
    }
    // The pointer moves far more often than the hit changes; repainting only on a change keeps
    // this cheap.
    if (hovered != m_hovered)
    {
        m_hovered = hovered;
        Refresh();
    }
}

void WeightChart::OnMotion(wxMouseEvent& event)
{
    PointAt(event.GetPosition());
    // Skipped, here and in OnLeave(), so that the toolkit's own handling of the mouse event still
    // takes place.
    event.Skip();
}

void WeightChart::OnLeave(wxMouseEvent& event)
{
    if (m_hovered != ChartGeometry::npos)
    {
        m_hovered = ChartGeometry::npos;
        Refresh();
    }
    event.Skip();
}

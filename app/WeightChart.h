#pragma once

#include "ConversionOptions.h"
#include "WeightChartFont.h"
#include "WeightHistory.h"

#include <wx/window.h>

#include <cstddef>
#include <cstdint>
#include <optional>

class wxGraphicsContext;

// A chart of every weigh-in a run will write: the weight over time, the
// points joined by a line except across gaps of more than a month, a date
// axis and a weight axis with round ticks and the unit. Drawn with the
// toolkit's graphics context, so that it is smooth at any size and scale.
// Pointing at a weigh-in shows its date, time and values. Where the
// toolkit has accessible objects a screen reader gives its name and its
// description in words; the window shows the description under it.
class WeightChart : public wxWindow
{
public:
    WeightChart(wxWindow* parent, wxWindowID id = wxID_ANY);

    // The weigh-ins to draw; `unit` names the weights' unit.
    void SetHistory(const WeightHistory& history, const wxString& unit);
    // What shows when there is nothing to draw: reading, or nothing chosen.
    void SetEmptyText(const wxString& text);
    // The dates a run keeps, as the run's options give them: what lies
    // outside is shaded.
    void SetRange(const ConversionOptions& options);

    const WeightHistory& History() const { return m_history; }
    // The ends of the range last given; unset where there is none.
    std::optional<std::int64_t> FromDay() const { return m_fromDay; }
    std::optional<std::int64_t> ToDay() const { return m_toDay; }
    // The count, span, lowest and highest weight in words.
    wxString Description() const;
    // The weigh-in under the pointer, or ChartGeometry::npos.
    std::size_t Hovered() const { return m_hovered; }
    // Points at (x, y) in window coordinates, as the mouse does.
    void PointAt(const wxPoint& position);

    // Draws the whole chart into `context`, `size` pixels large.
    void Draw(wxGraphicsContext& context, const wxSize& size) const;

    wxSize DoGetBestClientSize() const override;
    bool AcceptsFocus() const override { return false; }

private:
    // The fonts of the labels, chosen again when the window's font changes.
    const WeightChartFont& LabelFont() const;
    ChartGeometry::Area PlotArea(wxGraphicsContext& context, const wxSize& size) const;
    ChartGeometry::Area MeasurePlotArea(wxGraphicsContext& context, const wxSize& size) const;
    void DrawAxes(wxGraphicsContext& context, const ChartGeometry& geometry, const ChartGeometry::Area& area) const;
    void DrawLine(wxGraphicsContext& context, const ChartGeometry& geometry) const;
    void ShadeOutsideRange(wxGraphicsContext& context, const ChartGeometry& geometry,
                           const ChartGeometry::Area& area) const;
    void DrawHovered(wxGraphicsContext& context, const ChartGeometry& geometry, const ChartGeometry::Area& area) const;

    void OnPaint(wxPaintEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);

    WeightHistory m_history;
    wxString m_unit;
    wxString m_emptyText;
    std::optional<std::int64_t> m_fromDay;
    std::optional<std::int64_t> m_toDay;
    std::size_t m_hovered = ChartGeometry::npos;
    // The plot area last measured, and for which size.
    mutable ChartGeometry::Area m_area;
    mutable wxSize m_areaSize;
    mutable bool m_areaKnown = false;
    // The label fonts and the window font they were chosen for.
    mutable WeightChartFont m_labelFont;
    mutable wxFont m_labelFontFor;
};

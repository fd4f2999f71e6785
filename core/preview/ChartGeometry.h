#pragma once

#include <wx/string.h>

#include <cstddef>
#include <utility>
#include <vector>

// Where everything of a weight chart goes, without a window: the ranges of
// its two axes, their ticks and labels, where each weigh-in lies, and
// which of them a line joins. The plot area is given in pixels, y growing
// downwards as on a screen.
class ChartGeometry
{
public:
    struct Point
    {
        double days = 0;   // days since 1970-01-01, the time of day as a fraction
        double weight = 0;
    };
    struct Area
    {
        double left = 0;
        double top = 0;
        double width = 0;
        double height = 0;
    };
    struct Tick
    {
        double value = 0;    // days or weight
        double position = 0; // x of a date tick, y of a weight tick
        wxString label;
    };
    // How far apart the date ticks are.
    enum class DateUnit
    {
        Days,
        Months,
        Years
    };

    // A month and then some: two weigh-ins further apart than this are not
    // joined by the line.
    static constexpr double kLongestJoin = 31.0;
    // Labels need this much room, so that they never run into each other:
    // a year's label is shorter than a month's or a day's.
    static double DateLabelRoom(DateUnit unit);
    static constexpr double kWeightLabelRoom = 24.0;

    // `points` in time order.
    ChartGeometry(const std::vector<Point>& points, const Area& area);

    double FirstDay() const { return m_firstDay; }
    double LastDay() const { return m_lastDay; }
    double LowWeight() const { return m_lowWeight; }
    double HighWeight() const { return m_highWeight; }
    DateUnit GetDateUnit() const { return m_dateUnit; }
    int DateStep() const { return m_dateStep; }
    const std::vector<Tick>& DateTicks() const { return m_dateTicks; }
    const std::vector<Tick>& WeightTicks() const { return m_weightTicks; }

    double X(double days) const;
    double Y(double weight) const;

    // The points a line joins, as [first, end) index ranges, in order; a
    // point alone is a range of one.
    std::vector<std::pair<std::size_t, std::size_t>> Runs() const;

    // The pixels of the points [first, end) for drawing their line: of
    // the points that fall into one pixel column only the first, the
    // lowest, the highest and the last are kept, in their order, which
    // draws the same line from far fewer points.
    std::vector<std::pair<double, double>> LinePixels(std::size_t first, std::size_t end) const;

    // The point nearest to (x, y) within `reach` pixels; npos when none.
    std::size_t PointNear(double x, double y, double reach) const;
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    // A step of 1, 2 or 5 times a power of ten, the smallest not below
    // `rough`.
    static double RoundStep(double rough);

private:
    void PlaceWeightAxis();
    void PlaceDateAxis();
    void AddDateTicks(DateUnit unit, int step, std::vector<Tick>& ticks) const;
    // How many date labels of `unit` fit across the area.
    std::size_t Room(DateUnit unit) const;

    const std::vector<Point>& m_points;
    Area m_area;
    double m_firstDay = 0;
    double m_lastDay = 1;
    double m_lowWeight = 0;
    double m_highWeight = 1;
    DateUnit m_dateUnit = DateUnit::Years;
    int m_dateStep = 1;
    std::vector<Tick> m_dateTicks;
    std::vector<Tick> m_weightTicks;
};

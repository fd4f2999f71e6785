#include "ChartGeometry.h"

#include "PreviewWeighIn.h"

#include <wx/translation.h>

#include <algorithm>
#include <cmath>

namespace
{
struct DateStepChoice
{
    ChartGeometry::DateUnit unit;
    int step;
};

// From the finest to the coarsest; the finest for which the labels have
// room is taken.
const DateStepChoice kDateSteps[] = {
    {ChartGeometry::DateUnit::Days, 1},    {ChartGeometry::DateUnit::Days, 2},
    {ChartGeometry::DateUnit::Days, 7},    {ChartGeometry::DateUnit::Days, 14},
    {ChartGeometry::DateUnit::Months, 1},  {ChartGeometry::DateUnit::Months, 2},
    {ChartGeometry::DateUnit::Months, 3},  {ChartGeometry::DateUnit::Months, 6},
    {ChartGeometry::DateUnit::Years, 1},   {ChartGeometry::DateUnit::Years, 2},
    {ChartGeometry::DateUnit::Years, 5},   {ChartGeometry::DateUnit::Years, 10},
    {ChartGeometry::DateUnit::Years, 20},  {ChartGeometry::DateUnit::Years, 50},
    {ChartGeometry::DateUnit::Years, 100},
};

// The month's short name in the language the program speaks; the date
// labels are written text, not the numbers of an output file.
wxString MonthName(int month)
{
    switch (month)
    {
    case 1:
        return wxGETTEXT_IN_CONTEXT("month, short", "Jan");
    case 2:
        return wxGETTEXT_IN_CONTEXT("month, short", "Feb");
    case 3:
        return wxGETTEXT_IN_CONTEXT("month, short", "Mar");
    case 4:
        return wxGETTEXT_IN_CONTEXT("month, short", "Apr");
    case 5:
        return wxGETTEXT_IN_CONTEXT("month, short", "May");
    case 6:
        return wxGETTEXT_IN_CONTEXT("month, short", "Jun");
    case 7:
        return wxGETTEXT_IN_CONTEXT("month, short", "Jul");
    case 8:
        return wxGETTEXT_IN_CONTEXT("month, short", "Aug");
    case 9:
        return wxGETTEXT_IN_CONTEXT("month, short", "Sep");
    case 10:
        return wxGETTEXT_IN_CONTEXT("month, short", "Oct");
    case 11:
        return wxGETTEXT_IN_CONTEXT("month, short", "Nov");
    default:
        return wxGETTEXT_IN_CONTEXT("month, short", "Dec");
    }
}

wxString DateLabel(ChartGeometry::DateUnit unit, long long days)
{
    int year = 0;
    int month = 0;
    int day = 0;
    WeighInTime::CivilFromDays(days, year, month, day);
    switch (unit)
    {
    case ChartGeometry::DateUnit::Days:
        // TRANSLATORS: a date under the weight chart: the month's short name, then the day of the month.
        return wxString::Format(wxGETTEXT_IN_CONTEXT("chart date", "%s %d"), MonthName(month), day);
    case ChartGeometry::DateUnit::Months:
        // TRANSLATORS: a date under the weight chart: the month's short name, then the year.
        return wxString::Format(wxGETTEXT_IN_CONTEXT("chart month", "%s %d"), MonthName(month), year);
    case ChartGeometry::DateUnit::Years:
        break;
    }
    return wxString::Format("%d", year);
}

// Enough decimals to tell ticks `step` apart, and no more.
wxString WeightLabel(double weight, double step)
{
    const int decimals = step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
    return wxString::Format("%.*f", decimals, weight);
}
} // namespace

double ChartGeometry::DateLabelRoom(DateUnit unit)
{
    switch (unit)
    {
    case DateUnit::Days:
        return 64;
    case DateUnit::Months:
        return 80;
    case DateUnit::Years:
        break;
    }
    return 50;
}

std::size_t ChartGeometry::Room(DateUnit unit) const
{
    return static_cast<std::size_t>(std::max(0.0, m_area.width / DateLabelRoom(unit)));
}

ChartGeometry::ChartGeometry(const std::vector<Point>& points, const Area& area) : m_points(points), m_area(area)
{
    PlaceWeightAxis();
    PlaceDateAxis();
}

double ChartGeometry::RoundStep(double rough)
{
    if (!(rough > 0))
        return 1;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double mantissa : {1.0, 2.0, 5.0, 10.0})
    {
        // Allows for the rounding of the power itself.
        if (mantissa * power >= rough * (1 - 1e-9))
            return mantissa * power;
    }
    return 10 * power;
}

// Round ticks, as many as there is room for; the axis starts and ends at
// one, so that every point lies between the lowest and the highest.
void ChartGeometry::PlaceWeightAxis()
{
    double low = 0;
    double high = 0;
    if (!m_points.empty())
    {
        const auto range = std::minmax_element(m_points.begin(), m_points.end(), [](const Point& a, const Point& b) {
            return a.weight < b.weight;
        });
        low = range.first->weight;
        high = range.second->weight;
    }
    // More lines than this make a grid too dense to read.
    const int intervals = std::clamp(static_cast<int>(m_area.height / kWeightLabelRoom), 2, 10);
    double step = RoundStep(high > low ? (high - low) / intervals : 1);
    for (;;)
    {
        // A weight a hair off a tick (its decimal not exact in binary) is
        // on it.
        m_lowWeight = std::floor(low / step + 1e-9) * step;
        m_highWeight = std::ceil(high / step - 1e-9) * step;
        if (m_highWeight <= m_lowWeight)
        {
            m_lowWeight -= step;
            m_highWeight += step;
        }
        if ((m_highWeight - m_lowWeight) / step <= intervals + 1e-9)
            break;
        step = RoundStep(step * 1.5);
    }
    m_weightTicks.clear();
    const long long count = std::llround((m_highWeight - m_lowWeight) / step);
    for (long long index = 0; index <= count; ++index)
    {
        const double value = m_lowWeight + index * step;
        m_weightTicks.push_back({value, Y(value), WeightLabel(value, step)});
    }
}

// The first and last weigh-in a little in from the ends; a single day is
// shown in the middle of three.
void ChartGeometry::PlaceDateAxis()
{
    if (!m_points.empty())
    {
        m_firstDay = m_points.front().days;
        m_lastDay = m_points.back().days;
    }
    const double span = m_lastDay - m_firstDay;
    const double margin = span < 1 ? 1 : span * 0.02;
    m_firstDay -= margin;
    m_lastDay += margin;

    m_dateTicks.clear();
    for (const DateStepChoice& choice : kDateSteps)
    {
        m_dateUnit = choice.unit;
        m_dateStep = choice.step;
        std::vector<Tick> ticks;
        AddDateTicks(choice.unit, choice.step, ticks);
        if (ticks.size() <= Room(choice.unit))
        {
            m_dateTicks.swap(ticks);
            break;
        }
    }
    for (Tick& tick : m_dateTicks)
        tick.label = DateLabel(m_dateUnit, std::llround(tick.value));
}

// The first day of every step-th day, month or year inside the axis; one
// more than there is room for at most (the caller then tries a longer step).
void ChartGeometry::AddDateTicks(DateUnit unit, int step, std::vector<Tick>& ticks) const
{
    const std::size_t most = Room(unit) + 1;
    const long long first = static_cast<long long>(std::ceil(m_firstDay));
    const long long last = static_cast<long long>(std::floor(m_lastDay));
    auto add = [&](long long day) {
        if (day >= first && day <= last)
            ticks.push_back({static_cast<double>(day), X(static_cast<double>(day)), wxString()});
        return ticks.size() < most;
    };
    int year = 0;
    int month = 0;
    int day = 0;
    WeighInTime::CivilFromDays(first, year, month, day);
    switch (unit)
    {
    case DateUnit::Days:
        // Counted from a Monday (1970-01-05, day 4), so that weeks start
        // on Mondays.
        for (long long tick = first + ((4 - first) % step + step) % step; tick <= last && add(tick); tick += step)
        {
        }
        break;
    case DateUnit::Months:
        for (long long index = year * 12LL + month - 1;; ++index)
        {
            const long long tick =
                WeighInTime::DaysFromCivil(static_cast<int>(index / 12), static_cast<int>(index % 12) + 1, 1);
            if (tick > last)
                break;
            if (index % step == 0 && !add(tick))
                break;
        }
        break;
    case DateUnit::Years:
        for (int tickYear = year;; ++tickYear)
        {
            const long long tick = WeighInTime::DaysFromCivil(tickYear, 1, 1);
            if (tick > last)
                break;
            if (tickYear % step == 0 && !add(tick))
                break;
        }
        break;
    }
}

double ChartGeometry::X(double days) const
{
    return m_area.left + (days - m_firstDay) / (m_lastDay - m_firstDay) * m_area.width;
}

double ChartGeometry::Y(double weight) const
{
    return m_area.top + m_area.height - (weight - m_lowWeight) / (m_highWeight - m_lowWeight) * m_area.height;
}

std::vector<std::pair<std::size_t, std::size_t>> ChartGeometry::Runs() const
{
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    std::size_t start = 0;
    for (std::size_t index = 1; index <= m_points.size(); ++index)
    {
        if (index == m_points.size() || m_points[index].days - m_points[index - 1].days > kLongestJoin)
        {
            runs.emplace_back(start, index);
            start = index;
        }
    }
    return runs;
}

std::vector<std::pair<double, double>> ChartGeometry::LinePixels(std::size_t first, std::size_t end) const
{
    std::vector<std::pair<double, double>> pixels;
    std::size_t index = first;
    while (index < end)
    {
        // The points of one pixel column: [index, next).
        const double column = std::floor(X(m_points[index].days));
        std::size_t next = index + 1;
        std::size_t low = index;
        std::size_t high = index;
        for (; next < end && std::floor(X(m_points[next].days)) == column; ++next)
        {
            if (m_points[next].weight < m_points[low].weight)
                low = next;
            if (m_points[next].weight > m_points[high].weight)
                high = next;
        }
        std::size_t kept[] = {index, std::min(low, high), std::max(low, high), next - 1};
        std::size_t last = end; // none yet
        for (const std::size_t point : kept)
        {
            if (point == last)
                continue;
            pixels.emplace_back(X(m_points[point].days), Y(m_points[point].weight));
            last = point;
        }
        index = next;
    }
    return pixels;
}

std::size_t ChartGeometry::PointNear(double x, double y, double reach) const
{
    const double fromDay = m_firstDay + (x - reach - m_area.left) / m_area.width * (m_lastDay - m_firstDay);
    auto it = std::lower_bound(m_points.begin(), m_points.end(), fromDay,
                               [](const Point& point, double days) { return point.days < days; });
    std::size_t nearest = npos;
    double best = reach * reach;
    for (; it != m_points.end(); ++it)
    {
        const double dx = X(it->days) - x;
        if (dx > reach)
            break;
        const double dy = Y(it->weight) - y;
        const double distance = dx * dx + dy * dy;
        if (distance <= best)
        {
            best = distance;
            nearest = static_cast<std::size_t>(it - m_points.begin());
        }
    }
    return nearest;
}

// The weight chart's geometry without a window: axis ranges and round
// ticks, the date axis in days, months or years as the span and the width
// need, where points lie, where the line breaks, and which point the
// pointer is over.

#include "ChartGeometry.h"
#include "PreviewWeighIn.h"
#include "WeightHistory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace
{
using Point = ChartGeometry::Point;
using Area = ChartGeometry::Area;
using DateUnit = ChartGeometry::DateUnit;

// Whole days as a double, because ChartGeometry::Point keeps its days as one; WeighIn below
// multiplies the same day count by 86400 to get seconds.
double Day(int year, int month, int day)
{
    return static_cast<double>(WeighInTime::DaysFromCivil(year, month, day));
}

// Puts the weights on successive days from 0: size() is read before the new point is added, so
// {150.2, 190.4, 170} lands on days 0, 1 and 2.
std::vector<Point> Weights(std::initializer_list<double> weights)
{
    std::vector<Point> points;
    for (const double weight : weights)
        points.push_back({static_cast<double>(points.size()), weight});
    return points;
}

TEST(ChartGeometry, RoundsStepsUp)
{
    // Each expected step is 1, 2 or 5 times a power of ten and the smallest such value not below
    // the rough one: 4.47 gives 5, 55 passes 50 and gives 100. A value that is already round stays
    // as it is, and 0, which has no such step, gives 1.
    const struct
    {
        double rough;
        double step;
    } cases[] = {{0.013, 0.02}, {0.1, 0.1}, {1, 1}, {1.01, 2}, {4.47, 5}, {16.7, 20}, {55, 100}, {0, 1}};
    for (const auto& test : cases)
        EXPECT_DOUBLE_EQ(test.step, ChartGeometry::RoundStep(test.rough)) << test.rough;
}

TEST(ChartGeometry, WeightAxisHasRoundTicksAroundEveryPoint)
{
    // The ends are the nearest multiples of the step that enclose the points: with step 5, 150.2
    // goes down to 150 and 190.4 up to 195. Equal weights and an empty list have no range to
    // divide, so they expect one unit on either side of the weight, or of 0.
    const struct
    {
        std::vector<Point> points;
        double height;
        double low;
        double high;
        double step;
        const char* lowLabel;
    } cases[] = {
        {Weights({150.2, 190.4, 170}), 300, 150, 195, 5, "150"},
        {Weights({80, 80}), 300, 79, 81, 1, "79"},                 // one weight
        {Weights({81.23, 81.27}), 100, 81.23, 81.27, 0.01, "81.23"}, // a small range
        {Weights({81.23, 81.27}), 50, 81.2, 81.3, 0.05, "81.20"},
        {Weights({80, 180}), 200, 80, 180, 20, "80"},              // kilograms taken for pounds
        {Weights({150.2, 190.4}), 40, 150, 200, 50, "150"},        // little room: few ticks
        {{}, 300, -1, 1, 1, "-1"},                                 // nothing yet
    };
    for (const auto& test : cases)
    {
        // Left and top are not zero, so a position that leaves out the area's offset fails the
        // checks below.
        const Area area{10, 20, 500, test.height};
        const ChartGeometry geometry(test.points, area);
        SCOPED_TRACE(test.lowLabel);
        EXPECT_NEAR(test.low, geometry.LowWeight(), 1e-9);
        EXPECT_NEAR(test.high, geometry.HighWeight(), 1e-9);
        const auto& ticks = geometry.WeightTicks();
        // The first case has (195 - 150) / 5 + 1 = 10 ticks. Rounding matters because 0.04 / 0.01
        // need not come out as exactly 4 in floating point. The assertion ends the test on a wrong
        // count, before front() and back() could be called on an empty list.
        ASSERT_EQ(static_cast<std::size_t>(std::llround((test.high - test.low) / test.step)) + 1, ticks.size());
        EXPECT_EQ(test.lowLabel, ticks.front().label);
        // Pixels count downwards, so the lowest weight lies at the bottom edge, top + height, and
        // the highest at the top.
        EXPECT_NEAR(area.top + area.height, ticks.front().position, 1e-6);
        EXPECT_NEAR(area.top, ticks.back().position, 1e-6);
        for (std::size_t index = 1; index < ticks.size(); ++index)
            EXPECT_NEAR(test.step, ticks[index].value - ticks[index - 1].value, 1e-9);
        // Compares intervals, one fewer than the ticks. The floor of 2 lets a low area keep two of
        // them, such as 81.20, 81.25 and 81.30 at height 50.
        EXPECT_LE(ticks.size() - 1, std::max<std::size_t>(2, static_cast<std::size_t>(test.height / ChartGeometry::kWeightLabelRoom)));
    }
}

TEST(ChartGeometry, DateAxisStepsByDaysMonthsOrYears)
{
    // The axis reaches a little past both dates, so a tick may lie beyond the last point: steps of
    // 5 years give 2010, 2015, 2020 and 2025, and steps of 2 months end at January 2024. A single
    // day has no span to widen by a share, so it gets a day on each side, from Dec 31 to Jan 2.
    const struct
    {
        double first;
        double last;
        double width;
        DateUnit unit;
        int step;
        const char* firstLabel;
        std::size_t ticks;
    } cases[] = {
        {Day(2010, 1, 1), Day(2024, 12, 31), 600, DateUnit::Years, 2, "2010", 8},
        {Day(2010, 1, 1), Day(2024, 12, 31), 300, DateUnit::Years, 5, "2010", 4},
        {Day(2010, 1, 1), Day(2024, 12, 31), 1600, DateUnit::Years, 1, "2010", 16},
        {Day(2023, 1, 1), Day(2023, 12, 31), 600, DateUnit::Months, 2, "Jan 2023", 7},
        {Day(2023, 1, 1), Day(2023, 1, 30), 600, DateUnit::Days, 7, "Jan 2", 5}, // Mondays
        {Day(2023, 1, 1), Day(2023, 1, 1), 600, DateUnit::Days, 1, "Dec 31", 3},  // one day
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.firstLabel);
        const std::vector<Point> points{{test.first, 80}, {test.last, 81}};
        const Area area{40, 0, test.width, 300};
        const ChartGeometry geometry(points, area);
        EXPECT_EQ(test.unit, geometry.GetDateUnit());
        EXPECT_EQ(test.step, geometry.DateStep());
        const auto& ticks = geometry.DateTicks();
        ASSERT_EQ(test.ticks, ticks.size());
        EXPECT_EQ(test.firstLabel, ticks.front().label);
        // All labels, each with the room its unit needs, must fit side by side in the width.
        EXPECT_LE(ticks.size() * ChartGeometry::DateLabelRoom(test.unit), test.width);
        // Inside the area, left to right in the order of their dates.
        for (std::size_t index = 0; index < ticks.size(); ++index)
        {
            EXPECT_GE(ticks[index].position, area.left);
            EXPECT_LE(ticks[index].position, area.left + area.width);
            if (index > 0)
            {
                EXPECT_GT(ticks[index].value, ticks[index - 1].value);
                EXPECT_GT(ticks[index].position, ticks[index - 1].position);
            }
        }
    }
}

TEST(ChartGeometry, PlacesPointsInsideTheArea)
{
    // 100 days widened by 2 at each end make 104 days over 520 pixels, or 5 pixels a day: day 0
    // lies at 10 + 2 * 5 = 20 and day 100 at 10 + 102 * 5 = 520.
    const std::vector<Point> points{{0, 150}, {100, 200}};
    const ChartGeometry geometry(points, Area{10, 20, 520, 300});
    // The span is widened by a fiftieth at each end.
    EXPECT_DOUBLE_EQ(20, geometry.X(0));
    EXPECT_DOUBLE_EQ(520, geometry.X(100));
    // The weights 150 and 200 are round already, so this axis is not widened: 300 pixels for 50
    // units are 6 each, and 175 lies at 320 - 25 * 6 = 170.
    EXPECT_DOUBLE_EQ(320, geometry.Y(150));
    EXPECT_DOUBLE_EQ(20, geometry.Y(200));
    EXPECT_DOUBLE_EQ(170, geometry.Y(175));
}

TEST(ChartGeometry, LeavesGapsOfMoreThanAMonth)
{
    // From day 1 to 31 is 30 days and keeps the line whole; from 31 to 62.5 is 31.5 days and
    // breaks it.
    const std::vector<Point> points{{0, 80}, {1, 80}, {31, 80}, {62.5, 80}, {63, 80}, {200, 80}};
    const ChartGeometry geometry(points, Area{0, 0, 500, 300});
    using Run = std::pair<std::size_t, std::size_t>;
    // Each run is a first index and the index after its last, so {5, 6} is the lone point on day
    // 200.
    EXPECT_EQ((std::vector<Run>{{0, 3}, {3, 5}, {5, 6}}), geometry.Runs());
    const std::vector<Point> none;
    EXPECT_TRUE(ChartGeometry(none, Area{0, 0, 500, 300}).Runs().empty());
}

// Many points to a pixel column: the line through the first, lowest,
// highest and last of each column covers the same pixels.
TEST(ChartGeometry, DrawsALineThroughFewerPointsWhereTheyCrowd)
{
    // About 20 points share each pixel column, and the factor 37 scatters their weights between 80
    // and 90, so neighbours differ widely and a lost extreme shows.
    std::vector<Point> points;
    for (int index = 0; index < 1000; ++index)
        points.push_back({index / 10.0, 80 + (index * 37 % 101) / 10.0});
    const ChartGeometry geometry(points, Area{0, 0, 50, 300});
    const auto pixels = geometry.LinePixels(0, points.size());
    // Four points a column at most, with 51 columns when the right edge of a 50 pixel area counts
    // as one of its own.
    EXPECT_LE(pixels.size(), 4u * 51);
    EXPECT_GE(pixels.size(), 50u);
    EXPECT_DOUBLE_EQ(geometry.X(points.front().days), pixels.front().first);
    EXPECT_DOUBLE_EQ(geometry.Y(points.back().weight), pixels.back().second);
    // Each column reaches as low and as high as its points do, and the
    // line never goes back to the left.
    std::map<int, std::pair<double, double>> all;
    std::map<int, std::pair<double, double>> kept;
    // Keeps the lowest and highest y of each whole pixel column. emplace leaves an existing column
    // alone and returns it, so the next line widens old and new columns alike.
    auto widen = [](std::map<int, std::pair<double, double>>& columns, double x, double y) {
        auto found = columns.emplace(static_cast<int>(std::floor(x)), std::make_pair(y, y)).first;
        found->second = {std::min(found->second.first, y), std::max(found->second.second, y)};
    };
    for (const Point& point : points)
        widen(all, geometry.X(point.days), geometry.Y(point.weight));
    for (std::size_t index = 0; index < pixels.size(); ++index)
    {
        widen(kept, pixels[index].first, pixels[index].second);
        if (index > 0)
        {
            EXPECT_GE(pixels[index].first, pixels[index - 1].first);
        }
    }
    // Compares doubles exactly, which holds only if the thinned line uses the positions of real
    // points, not averaged or rounded ones.
    EXPECT_EQ(all, kept);
    // Points far apart are all kept.
    const std::vector<Point> sparse{{0, 80}, {10, 82}, {20, 81}};
    EXPECT_EQ(3u, ChartGeometry(sparse, Area{0, 0, 500, 300}).LinePixels(0, 3).size());
}

TEST(ChartGeometry, FindsThePointUnderThePointer)
{
    // At 5 pixels a day and 6 a unit of weight, the two middle points lie at (260, 240) and (265,
    // 60): close sideways, far apart in height, so a search by x alone would pick the wrong one.
    const std::vector<Point> points{{0, 150}, {50, 160}, {51, 190}, {100, 200}};
    const ChartGeometry geometry(points, Area{0, 0, 520, 300});
    const auto at = [&](std::size_t index) { return std::make_pair(geometry.X(points[index].days), geometry.Y(points[index].weight)); };
    for (std::size_t index = 0; index < points.size(); ++index)
        EXPECT_EQ(index, geometry.PointNear(at(index).first + 2, at(index).second - 2, 8)) << index;
    // Two points a day apart: the one nearer the pointer, up or down.
    EXPECT_EQ(2u, geometry.PointNear(at(1).first, at(2).second + 3, 8));
    // 9 pixels to the side is outside the reach of 8.
    EXPECT_EQ(ChartGeometry::npos, geometry.PointNear(at(0).first + 9, at(0).second, 8));
    // Straight above the point of day 50, but 90 pixels away from it in height.
    EXPECT_EQ(ChartGeometry::npos, geometry.PointNear(260, 150, 8));
}
} // namespace

namespace
{
// A weigh-in at local midnight, so two of the same date have equal times, which the merge below
// depends on.
PreviewWeighIn WeighIn(int year, int month, int day, double weight)
{
    PreviewWeighIn weighIn;
    weighIn.localSeconds = WeighInTime::DaysFromCivil(year, month, day) * 86400;
    weighIn.weight = weight;
    return weighIn;
}

TEST(WeightHistory, MergesFilesInTimeOrderAndSaysItInWords)
{
    WeightHistory history;
    EXPECT_EQ("No weigh-ins to show.", history.Describe("lb"));
    using WeighIns = std::deque<PreviewWeighIn>;
    history.Add(WeighIns{WeighIn(2023, 1, 1, 184), WeighIn(2023, 1, 2, 183.5)});
    // A copy (the chart's) shares what it holds and keeps it as it was.
    const WeightHistory drawn = history;
    EXPECT_EQ("2 weigh-ins from 2023-01-01 to 2023-01-02; lowest 183.50 lb, highest 184.00 lb.",
              history.Describe("lb"));
    // A file out of order inside and overlapping the first.
    history.Add(WeighIns{WeighIn(2023, 2, 1, 81.2), WeighIn(2022, 12, 31, 185), WeighIn(2023, 1, 1, 90)});
    // The second Add must leave the earlier copy with its two weigh-ins and two points, although
    // both histories shared them.
    EXPECT_EQ(2u, drawn.WeighIns().size());
    EXPECT_EQ(2u, drawn.Points().size());
    std::vector<double> weights;
    for (const PreviewWeighIn& weighIn : history.WeighIns())
        weights.push_back(weighIn.weight);
    // On 2023-01-01 both files have a weigh-in at the same time: 184 from the file added first
    // stays ahead of 90 from the second.
    EXPECT_EQ((std::vector<double>{185, 184, 90, 183.5, 81.2}), weights);
    ASSERT_EQ(5u, history.Points().size());
    // Points run parallel to the weigh-ins, index for index. 183.5 was at index 1 before the merge
    // and is at 3 now, so its point has to move with it.
    EXPECT_DOUBLE_EQ(history.WeighIns()[3].Days(), history.Points()[3].days);
    EXPECT_DOUBLE_EQ(183.5, history.Points()[3].weight);
    EXPECT_EQ("5 weigh-ins from 2022-12-31 to 2023-02-01; lowest 81.20 lb, highest 185.00 lb.",
              history.Describe("lb"));
    // After Clear, nothing of the old dates or extremes may show in the text; a single weigh-in is
    // worded with "on" and one date, here a leap day.
    history.Clear();
    history.Add(WeighIns{WeighIn(2024, 2, 29, 80)});
    EXPECT_EQ("1 weigh-in on 2024-02-29; lowest 80.00 kg, highest 80.00 kg.", history.Describe("kg"));
}
} // namespace

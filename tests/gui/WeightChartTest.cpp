// The weight chart's labels: drawn in a font the graphics renderer can use
// whatever the window's font names, the unit, the weight ticks and the
// years all showing as ink in their places on a chart drawn into a bitmap
// by the paint code's own graphics context.

#include "GuiTestSupport.h"
#include "WeightChart.h"
#include "WeightChartFont.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/settings.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
// A face no system has: GDI+ on Windows finds no family for it.
const char kMissingFace[] = "Quillory No Such Face";

// Fourteen years of weigh-ins every fifteen days, zigzagging between 80 and
// 90 kg: both are ticks, so the line spans the plot area from top to bottom
// and from left to right.
WeightHistory FourteenYears()
{
    std::vector<PreviewWeighIn> weighIns;
    for (int year = 2012; year <= 2025; ++year)
    {
        for (int month = 1; month <= 12; ++month)
        {
            for (int day : {1, 16})
            {
                WeighInTime local;
                EXPECT_TRUE(local.Set(year, month, day, 8, 0, 0));
                PreviewWeighIn weighIn;
                weighIn.localSeconds = local.CalendarSeconds();
                weighIn.hasTime = true;
                weighIn.weight = weighIns.size() % 2 == 0 ? 80 : 90;
                weighIns.push_back(weighIn);
            }
        }
    }
    WeightHistory history;
    history.Add(weighIns);
    return history;
}

struct Box
{
    int left, top, right, bottom; // right and bottom excluded
};

// The chart as drawn by its paint code into a bitmap.
class Rendered
{
public:
    Rendered(const WeightChart& chart, const wxSize& size)
    {
        wxBitmap bitmap(size, 24);
        {
            wxMemoryDC dc(bitmap);
            std::unique_ptr<wxGraphicsContext> context(wxGraphicsContext::Create(dc));
            chart.Draw(*context, size);
        }
        m_image = bitmap.ConvertToImage();
    }

    // Where the line's own blue is: the plot area, as the line spans it.
    Box Line() const
    {
        Box box{m_image.GetWidth(), m_image.GetHeight(), 0, 0};
        for (int y = 0; y < m_image.GetHeight(); ++y)
        {
            for (int x = 0; x < m_image.GetWidth(); ++x)
            {
                if (m_image.GetBlue(x, y) - m_image.GetRed(x, y) > 100)
                {
                    box = Box{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                              std::max(box.bottom, y + 1)};
                }
            }
        }
        return box;
    }

    // Pixels of text in `box`: grey nearer the ink than the background.
    // The grid and the axis are lighter, the line is blue.
    int Ink(const Box& box) const
    {
        const wxColour paper = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
        const wxColour ink = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
        int count = 0;
        for (int y = std::max(0, box.top); y < std::min(box.bottom, m_image.GetHeight()); ++y)
        {
            for (int x = std::max(0, box.left); x < std::min(box.right, m_image.GetWidth()); ++x)
            {
                const int r = m_image.GetRed(x, y);
                const int g = m_image.GetGreen(x, y);
                const int b = m_image.GetBlue(x, y);
                const bool grey = std::max({r, g, b}) - std::min({r, g, b}) < 40;
                const auto distance = [r, g, b](const wxColour& to) {
                    return std::abs(r - to.Red()) + std::abs(g - to.Green()) + std::abs(b - to.Blue());
                };
                if (grey && distance(ink) < distance(paper))
                    ++count;
            }
        }
        return count;
    }

    // The red, green and blue of column `x`, added up from `box.top` to
    // `box.bottom`.
    long Brightness(int x, const Box& box) const
    {
        long sum = 0;
        for (int y = box.top; y < box.bottom; ++y)
            sum += m_image.GetRed(x, y) + m_image.GetGreen(x, y) + m_image.GetBlue(x, y);
        return sum;
    }

private:
    wxImage m_image;
};

class WeightChartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "Chart");
        chart = new WeightChart(frame);
        chart->SetHistory(FourteenYears(), "kg");
    }
    void TearDown() override { frame->Destroy(); }

    wxFrame* frame = nullptr;
    WeightChart* chart = nullptr;
};

TEST_F(WeightChartTest, TheUnitTheWeightTicksAndTheYearsAreDrawn)
{
    struct Case
    {
        const char* what;
        wxFont font;
    };
    const wxFont own = chart->GetFont();
    const Case cases[] = {
        {"the window's own font", own},
        {"a font whose face the system lacks", wxFont(wxFontInfo(own.GetFractionalPointSize()).FaceName(kMissingFace))},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        chart->SetFont(c.font);
        const wxSize size(480, 220);
        const Rendered rendered(*chart, size);
        const Box plot = rendered.Line();
        ASSERT_LT(plot.left, plot.right) << "the line is drawn";
        ASSERT_GT(plot.top, 4) << "room above the plot for the unit";
        // The unit above the weight labels, higher than the top tick's
        // label reaches; the ticks' labels left of the plot; the years
        // under it.
        EXPECT_GE(rendered.Ink(Box{0, 0, plot.left - 3, plot.top / 2}), 10) << "the unit";
        EXPECT_GE(rendered.Ink(Box{0, plot.top + 3, plot.left - 3, plot.bottom}), 10) << "the weight ticks";
        EXPECT_GE(rendered.Ink(Box{plot.left - 3, plot.bottom + 5, size.x, size.y}), 30) << "the years";
    }
}

// Which fonts the chart takes, the renderer's answers given.
// A range of four years in the middle of fourteen: the years before and
// after it are shaded, the years within drawn as without a range; without
// either end nothing is shaded on its side.
TEST_F(WeightChartTest, ShadesWhatLiesOutsideTheRange)
{
    const wxSize size(1000, 400);
    const Rendered whole(*chart, size);
    const Box plot = whole.Line();
    ASSERT_GT(plot.right - plot.left, 500);
    const int width = plot.right - plot.left;
    const int before = plot.left + width / 20;     // 2012
    const int within = plot.left + width * 5 / 10; // 2019
    const int after = plot.right - width / 20;     // 2025

    ConversionOptions range;
    range.fromDay = WeighInTime::DaysFromCivil(2016, 1, 1);
    range.toDay = WeighInTime::DaysFromCivil(2021, 12, 31);
    chart->SetRange(range);
    const Rendered shaded(*chart, size);
    EXPECT_LT(shaded.Brightness(before, plot), whole.Brightness(before, plot) * 0.95);
    EXPECT_EQ(shaded.Brightness(within, plot), whole.Brightness(within, plot));
    EXPECT_LT(shaded.Brightness(after, plot), whole.Brightness(after, plot) * 0.95);

    range.fromDay.reset();
    chart->SetRange(range);
    const Rendered toOnly(*chart, size);
    EXPECT_EQ(toOnly.Brightness(before, plot), whole.Brightness(before, plot));
    EXPECT_LT(toOnly.Brightness(after, plot), whole.Brightness(after, plot) * 0.95);
}

TEST(WeightChartFont, TakesTheFirstFontTheRendererCanUseAtTheWindowFontsSize)
{
    const wxFont own = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    const wxFont missing(wxFontInfo(13).FaceName(kMissingFace));
    const auto withoutMissing = [](const wxFont& font) { return font.GetFaceName() != kMissingFace; };

    // The window's font where it can be drawn, and its bold.
    WeightChartFont chosen = WeightChartFont::Choose(own, withoutMissing);
    EXPECT_EQ(own, chosen.regular);
    EXPECT_EQ(own.Bold(), chosen.bold);

    // Another face in its place, at its size and for both.
    chosen = WeightChartFont::Choose(missing, withoutMissing);
    EXPECT_NE(kMissingFace, chosen.regular.GetFaceName());
    EXPECT_DOUBLE_EQ(13, chosen.regular.GetFractionalPointSize());
    EXPECT_EQ(wxFONTWEIGHT_NORMAL, chosen.regular.GetWeight());
    EXPECT_EQ(wxFONTWEIGHT_BOLD, chosen.bold.GetWeight());
    EXPECT_EQ(chosen.regular.GetFaceName(), chosen.bold.GetFaceName());

    // Only a face among all the system has: one of them, not the missing.
    const wxString gui = own.GetFaceName();
    chosen = WeightChartFont::Choose(missing, [&gui](const wxFont& font) {
        for (const char* usual : {"Segoe UI", "Tahoma", "Arial", "Microsoft Sans Serif", "DejaVu Sans",
                                  "Liberation Sans"})
        {
            if (font.GetFaceName() == usual)
                return false;
        }
        return font.GetFaceName() != kMissingFace && font.GetFaceName() != gui;
    });
    EXPECT_NE(kMissingFace, chosen.regular.GetFaceName());
    EXPECT_NE(gui, chosen.regular.GetFaceName());
    EXPECT_FALSE(chosen.regular.GetFaceName().empty());

    // A bold the renderer cannot draw: the regular font for both.
    chosen = WeightChartFont::Choose(own, [](const wxFont& font) { return font.GetWeight() != wxFONTWEIGHT_BOLD; });
    EXPECT_EQ(own, chosen.regular);
    EXPECT_EQ(own, chosen.bold);
}

// On the renderer that paints: a face it cannot find is replaced by one it
// measures, so the labels have room as well as ink.
TEST(WeightChartFont, TheRendererMeasuresTheChosenFont)
{
    const WeightChartFont chosen = WeightChartFont::Choose(wxFont(wxFontInfo(10).FaceName(kMissingFace)));
    std::unique_ptr<wxGraphicsContext> context(wxGraphicsRenderer::GetDefaultRenderer()->CreateMeasuringContext());
    ASSERT_TRUE(context);
    for (const wxFont& font : {chosen.regular, chosen.bold})
    {
        context->SetFont(font, *wxBLACK);
        double width = 0;
        double height = 0;
        context->GetTextExtent("2026", &width, &height);
        EXPECT_GT(width, 0) << font.GetNativeFontInfoUserDesc();
        EXPECT_GT(height, 0) << font.GetNativeFontInfoUserDesc();
    }
}
} // namespace

// wxImagePanel: where the picture lands with and without stretching, and
// that the device context is left unscaled. The panel paints into a memory
// bitmap of its own size whose pixels are then read back.

#include "GuiTestSupport.h"
#include "wxImagePanel.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

// Lets gtest print colours in failure messages.
static void PrintTo(const wxColour& colour, std::ostream* out)
{
    *out << colour.GetAsString(wxC2S_CSS_SYNTAX).utf8_str();
}

namespace
{
const wxColour kCleared(50, 50, 50);
// What the target holds before the panel paints: whatever the panel does
// not cover keeps this colour.
const wxColour kStale(255, 0, 255);
const wxColour kRed(255, 0, 0);
const wxColour kGreen(0, 255, 0);
const wxColour kBlue(0, 0, 255);
const wxColour kYellow(255, 255, 0);

// Two by two pixels, one colour a quadrant, so that a misplaced, mirrored
// or unevenly scaled picture shows.
wxBitmap QuadrantBitmap()
{
    wxImage image(2, 2);
    image.SetRGB(0, 0, kRed.Red(), kRed.Green(), kRed.Blue());
    image.SetRGB(1, 0, kGreen.Red(), kGreen.Green(), kGreen.Blue());
    image.SetRGB(0, 1, kBlue.Red(), kBlue.Green(), kBlue.Blue());
    image.SetRGB(1, 1, kYellow.Red(), kYellow.Green(), kYellow.Blue());
    return wxBitmap(image);
}

// The colour of the fixture nearest to a pixel: scaling may smooth the
// edges between the quadrants, but never turns one colour into another.
wxColour PixelAt(const wxImage& image, int x, int y)
{
    const wxColour palette[] = {kCleared, kStale, kRed, kGreen, kBlue, kYellow};
    wxColour nearest;
    int best = -1;
    for (const wxColour& colour : palette)
    {
        const int dr = colour.Red() - image.GetRed(x, y);
        const int dg = colour.Green() - image.GetGreen(x, y);
        const int db = colour.Blue() - image.GetBlue(x, y);
        const int distance = dr * dr + dg * dg + db * db;
        if (best < 0 || distance < best)
        {
            best = distance;
            nearest = colour;
        }
    }
    return nearest;
}

class ImagePanelTest : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "wxImagePanel test");
        // A plain panel in between, so that the frame does not stretch the
        // image panel over its whole client area.
        wxPanel* holder = new wxPanel(frame);
        panel = new wxImagePanel(holder);
        panel->SetSize(40, 60);
    }

    void TearDown() override
    {
        frame->Destroy();
        ProcessPendingAndIdle();
    }

    // Paints the panel as its paint handler does, on a context whose
    // background brush is kCleared, and returns the result.
    wxImage Paint()
    {
        wxBitmap target(panel->GetSize(), 24);
        wxMemoryDC dc(target);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(kStale));
        dc.DrawRectangle(wxRect(target.GetSize()));
        dc.SetBackground(wxBrush(kCleared));
        panel->PaintBackground(dc);
        double scaleX = 0;
        double scaleY = 0;
        dc.GetUserScale(&scaleX, &scaleY);
        EXPECT_EQ(1.0, scaleX) << "the context must be left unscaled";
        EXPECT_EQ(1.0, scaleY) << "the context must be left unscaled";
        dc.SelectObject(wxNullBitmap);
        return target.ConvertToImage();
    }

    wxFrame* frame = nullptr;
    wxImagePanel* panel = nullptr;
};

TEST_F(ImagePanelTest, WithoutBitmapOnlyClears)
{
    for (bool stretch : {false, true})
    {
        panel->SetStretch(stretch);
        const wxImage image = Paint();
        for (const wxPoint& p : {wxPoint(0, 0), wxPoint(20, 30), wxPoint(39, 59)})
            EXPECT_EQ(kCleared, PixelAt(image, p.x, p.y)) << "stretch " << stretch << " at " << p.x << "," << p.y;
    }
}

TEST_F(ImagePanelTest, UnstretchedBitmapSitsAtTopLeftAtItsOwnSize)
{
    panel->SetBitmap(QuadrantBitmap());
    const wxImage image = Paint();

    EXPECT_EQ(kRed, PixelAt(image, 0, 0));
    EXPECT_EQ(kGreen, PixelAt(image, 1, 0));
    EXPECT_EQ(kBlue, PixelAt(image, 0, 1));
    EXPECT_EQ(kYellow, PixelAt(image, 1, 1));
    for (const wxPoint& p : {wxPoint(2, 0), wxPoint(0, 2), wxPoint(2, 2), wxPoint(20, 30), wxPoint(39, 59)})
        EXPECT_EQ(kCleared, PixelAt(image, p.x, p.y)) << "at " << p.x << "," << p.y;
}

// 2 x 2 pixels on 40 x 60: twenty times as wide and thirty times as high,
// each quadrant of the picture covering a quadrant of the panel.
TEST_F(ImagePanelTest, StretchedBitmapFillsThePanelWithoutKeepingItsAspect)
{
    panel->SetBitmap(QuadrantBitmap());
    panel->SetStretch(true);
    const wxImage image = Paint();

    struct Case
    {
        wxPoint point;
        wxColour colour;
    };
    const Case cases[] = {
        {{10, 15}, kRed},   {{30, 15}, kGreen},  {{10, 45}, kBlue}, {{30, 45}, kYellow},
        {{2, 2}, kRed},     {{37, 2}, kGreen},   {{2, 57}, kBlue},  {{37, 57}, kYellow},
        {{17, 10}, kRed},   {{22, 10}, kGreen},  {{10, 26}, kRed},  {{10, 33}, kBlue},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.colour, PixelAt(image, c.point.x, c.point.y)) << "at " << c.point.x << "," << c.point.y;
}
}

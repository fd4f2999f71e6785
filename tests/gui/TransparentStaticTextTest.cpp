// TransparentStaticText: the label's glyphs are drawn in the control's
// colour where its alignment puts them, and nothing else is painted, so the
// background under the control stays visible around the letters. The
// control paints into a memory bitmap filled with a background colour whose
// pixels are then read back.

#include "GuiTestSupport.h"
#include "TransparentStaticText.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>

namespace
{
const wxColour kBackground(0, 128, 0);
const wxColour kText(255, 255, 255);
const wxSize kControlSize(240, 120);

// What one paint left behind: the bounding box of every pixel that is not
// the background, and how much of the background survived inside the box
// the text occupies.
struct Painted
{
    wxRect glyphs;
    bool hasTextColour = false;
    int backgroundInText = 0;
    int pixelsInText = 0;
};

class TransparentStaticTextTest : public testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "TransparentStaticText test");
        holder = new wxPanel(frame);
    }

    void TearDown() override
    {
        frame->Destroy();
        ProcessPendingAndIdle();
    }

    TransparentStaticText* CreateLabel(const wxString& label, long style)
    {
        TransparentStaticText* text = new TransparentStaticText(holder, wxID_ANY, label, wxDefaultPosition,
                                                                wxDefaultSize, wxTRANSPARENT_WINDOW | style);
        text->SetForegroundColour(kText);
        text->SetFont(wxFontInfo(20).Family(wxFONTFAMILY_SWISS).Bold());
        text->SetSize(kControlSize);
        return text;
    }

    // Paints the control over the background colour. `textBox` is where the
    // label's text extent is expected, in the control's coordinates.
    Painted Paint(TransparentStaticText* text, const wxRect& textBox)
    {
        wxBitmap target(kControlSize, 24);
        {
            wxMemoryDC dc(target);
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(wxBrush(kBackground));
            dc.DrawRectangle(wxRect(kControlSize));
            // Anything that clears the context shows up as white.
            dc.SetBackground(*wxWHITE_BRUSH);
            text->PaintLabel(dc);
        }
        const wxImage image = target.ConvertToImage();

        Painted painted;
        for (int y = 0; y < image.GetHeight(); ++y)
        {
            for (int x = 0; x < image.GetWidth(); ++x)
            {
                const wxColour pixel(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
                const bool background = pixel == kBackground;
                if (textBox.Contains(x, y))
                {
                    ++painted.pixelsInText;
                    painted.backgroundInText += background;
                }
                if (background)
                    continue;
                painted.glyphs.Union(wxRect(x, y, 1, 1));
                painted.hasTextColour |= pixel == kText;
            }
        }
        return painted;
    }

    wxFrame* frame = nullptr;
    wxPanel* holder = nullptr;
};

// The text extent of a label in the control's font, as the paint handler
// measures it.
wxSize TextExtent(TransparentStaticText* text)
{
    wxBitmap scratch(1, 1, 24);
    wxMemoryDC dc(scratch);
    dc.SetFont(text->GetFont());
    return dc.GetMultiLineTextExtent(text->GetLabel());
}

TEST_F(TransparentStaticTextTest, DrawsGlyphsOnlyWhereItsAlignmentPutsThem)
{
    struct Case
    {
        const char* label;
        long style;
        bool centred;
    };
    const Case cases[] = {
        {"Hi", 0, false},
        {"Hi", wxALIGN_CENTRE, true},
        {"Hi\nthere", 0, false},
        {"Hi\nthere", wxALIGN_CENTRE, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(wxString::Format("label \"%s\", style %#lx", c.label, c.style).utf8_str());
        TransparentStaticText* text = CreateLabel(c.label, c.style);
        const wxSize extent = TextExtent(text);
        wxRect textBox(extent);
        if (c.centred)
            textBox = textBox.CentreIn(wxRect(kControlSize));

        const Painted painted = Paint(text, textBox);

        ASSERT_FALSE(painted.glyphs.IsEmpty()) << "nothing was drawn";
        EXPECT_TRUE(painted.hasTextColour) << "the glyphs are not in the foreground colour";
        EXPECT_TRUE(textBox.Inflate(1).Contains(painted.glyphs))
            << "glyphs at " << painted.glyphs.x << "," << painted.glyphs.y << " size " << painted.glyphs.width << "x"
            << painted.glyphs.height << ", text box at " << textBox.x << "," << textBox.y;
        // Between and around the letters, the background shows through.
        EXPECT_GT(painted.backgroundInText, painted.pixelsInText / 3);
        // Two lines are drawn one above the other, not run together.
        if (wxString(c.label).Contains("\n"))
        {
            EXPECT_GT(painted.glyphs.height, extent.y / 2);
        }
        text->Destroy();
    }
}

// The label is drawn as it is set: an ampersand is a character, not the
// mark of a keyboard shortcut.
TEST_F(TransparentStaticTextTest, DrawsAnAmpersandAsItIs)
{
    TransparentStaticText* withAmpersand = CreateLabel("A&B", 0);
    TransparentStaticText* without = CreateLabel("AB", 0);
    const wxRect box(kControlSize);

    EXPECT_GT(Paint(withAmpersand, box).glyphs.width, Paint(without, box).glyphs.width);
}
}

// The table and chart of what a run will write: filled from a worker as
// the files of a chosen zip are read, following the include-time option,
// a new choice replacing the reading under way, and the chart pointing
// out the weigh-in under the pointer.

#include "InputFileTable.h"
#include "MainFrameFixture.h"
#include "TestFiles.h"
#include "WeightChart.h"
#include "ZipTestFiles.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/stattext.h>

#include <set>

namespace
{
const std::string kDir = "Takeout/Fitbit/Global Export Data/";

// Two weigh-ins on 1 March, one on 3 March: two lines with dates only,
// three with times.
const char kTwoDays[] = "[{\"weight\": 180.5, \"date\": \"03/01/23\", \"time\": \"07:00:00\"},"
                        " {\"weight\": 181, \"date\": \"03/01/23\", \"time\": \"19:30:00\"},"
                        " {\"weight\": 179.25, \"bmi\": 25.5, \"date\": \"03/03/23\", \"time\": \"06:45:10\"}]";

class PreviewTest : public MainFrameFixture
{
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        WriteBytes(zip, ZipBytes({{kDir + "weight-2023-01-01.json", FitbitJson(3, 9)},
                                  {kDir + "weight-2023-02-01.json", "[{\"weight\": 180"},
                                  {kDir + "weight-2023-03-01.json", kTwoDays}}));
    }

    void ChooseAndWait(const wxString& path)
    {
        frame->ChooseInputs(Paths({path}));
        ASSERT_TRUE(RunEventLoopUntil([this] { return !MainFrameProbe(*frame).PreviewReading(); }));
    }

    // A row's weigh-ins, dates and state, "|" between them.
    wxString Row(std::size_t row) const
    {
        const InputFileTable& table = *Controls().Table();
        return CellText(table, row, InputFileTable::WeighIns) + "|" + CellText(table, row, InputFileTable::FirstDate) +
               "|" + CellText(table, row, InputFileTable::LastDate) + "|" + CellText(table, row, InputFileTable::State);
    }

    ScratchFolder folder;
    wxString zip = folder / "takeout-001.zip";
};

TEST_F(PreviewTest, AChosenZipFillsTheTableAndTheChart)
{
    ChooseAndWait(zip);
    ASSERT_EQ(3, Controls().Table()->GetItemCount());
    EXPECT_EQ("takeout-001.zip: " + kDir + "weight-2023-01-01.json",
              CellText(*Controls().Table(), 0, InputFileTable::Location));
    EXPECT_EQ("Fitbit JSON", CellText(*Controls().Table(), 0, InputFileTable::Kind));
    EXPECT_EQ("9|2023-01-03|2023-01-11|Ready", Row(0));
    EXPECT_EQ("-|||Fails: Failed to load JSON file", Row(1));
    EXPECT_EQ("2|2023-03-01|2023-03-03|Ready", Row(2));
    EXPECT_EQ("1 file will not be converted: see its state in the table.", Controls().Failed()->GetLabel());

    const std::vector<PreviewWeighIn>& drawn = Controls().Chart()->History().WeighIns();
    ASSERT_EQ(11u, drawn.size());
    EXPECT_EQ("2023-01-03", drawn.front().DateText());
    EXPECT_DOUBLE_EQ(180.5, drawn[9].weight) << "the first weigh-in of 1 March";
    EXPECT_EQ("Weight chart", Controls().Chart()->GetName());
    const wxString description =
        "11 weigh-ins from 2023-01-03 to 2023-03-03; lowest 179.25 lb, highest 181.10 lb.";
    EXPECT_EQ(description, Controls().Chart()->Description());
    EXPECT_EQ(description, Controls().ChartSummary()->GetLabel());

    // With times, the second weigh-in of 1 March is written too.
    Controls().IncludeTime()->SetValue(true);
    wxCommandEvent toggle(wxEVT_CHECKBOX, Controls().IncludeTime()->GetId());
    toggle.SetEventObject(Controls().IncludeTime());
    toggle.SetInt(1);
    Controls().IncludeTime()->ProcessWindowEvent(toggle);
    ASSERT_TRUE(RunEventLoopUntil([this] { return !MainFrameProbe(*frame).PreviewReading(); }));
    EXPECT_EQ("3|2023-03-01|2023-03-03|Ready", Row(2));
    ASSERT_EQ(12u, Controls().Chart()->History().WeighIns().size());
    EXPECT_TRUE(Controls().Chart()->History().WeighIns()[10].hasTime);
    EXPECT_EQ("19:30:00", Controls().Chart()->History().WeighIns()[10].TimeText());
}

// The chart and its description follow the unit chosen for the export:
// Fitbit weights are taken in it, Google Health grams written in it.
TEST_F(PreviewTest, TheChartFollowsTheChosenUnit)
{
    const wxString health = folder / "weight_2026-05-27.csv";
    WriteBytes(health, "timestamp,weight grams,data source\n2026-05-27T06:00:00Z,81000,Scale\n");
    ChooseAndWait(health);
    ASSERT_EQ(1u, Controls().Chart()->History().WeighIns().size());
    EXPECT_NEAR(178.574, Controls().Chart()->History().WeighIns()[0].weight, 0.001);
    EXPECT_EQ("1 weigh-in on 2026-05-27; lowest 178.57 lb, highest 178.57 lb.", Controls().Chart()->Description());

    Controls().UnitChoice()->SetSelection(2); // kilograms
    wxCommandEvent choice(wxEVT_CHOICE, Controls().UnitChoice()->GetId());
    choice.SetEventObject(Controls().UnitChoice());
    choice.SetInt(2);
    Controls().UnitChoice()->ProcessWindowEvent(choice);
    ASSERT_TRUE(RunEventLoopUntil([this] { return !MainFrameProbe(*frame).PreviewReading(); }));
    ASSERT_EQ(1u, Controls().Chart()->History().WeighIns().size());
    EXPECT_DOUBLE_EQ(81.0, Controls().Chart()->History().WeighIns()[0].weight);
    EXPECT_EQ("1 weigh-in on 2026-05-27; lowest 81.00 kg, highest 81.00 kg.", Controls().Chart()->Description());
}

// A new choice while the first is read: only the new files are shown.
TEST_F(PreviewTest, ANewChoiceReplacesTheReadingUnderWay)
{
    const wxString many = folder.MakeFolder("many");
    for (int file = 1; file <= 60; ++file)
        WriteBytes(many + wxString::Format("/weight-2020-%02d-%02d.json", file % 12 + 1, file % 28 + 1),
                   FitbitJson(1, 28));
    frame->ChooseInputs(Paths({many}));
    ChooseAndWait(zip);
    ProcessPendingAndIdle();
    EXPECT_EQ(3, Controls().Table()->GetItemCount());
    EXPECT_EQ("9|2023-01-03|2023-01-11|Ready", Row(0));
    EXPECT_EQ(11u, Controls().Chart()->History().WeighIns().size());
}

TEST_F(PreviewTest, PointingAtAWeighInShowsIt)
{
    ChooseAndWait(zip);
    WeightChart& chart = *Controls().Chart();
    chart.SetSize(600, 300);
    // Off the chart: nothing; over it, every weigh-in can be pointed at.
    chart.PointAt(wxPoint(-50, -50));
    EXPECT_EQ(ChartGeometry::npos, chart.Hovered());
    std::set<std::size_t> found;
    for (int x = 0; x < 600; x += 4)
    {
        for (int y = 0; y < 300; y += 4)
        {
            chart.PointAt(wxPoint(x, y));
            if (chart.Hovered() != ChartGeometry::npos)
                found.insert(chart.Hovered());
        }
    }
    EXPECT_EQ(11u, found.size());
    EXPECT_EQ(10u, *found.rbegin());
}
} // namespace

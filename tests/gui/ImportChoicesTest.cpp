// The window's choices on the way into Garmin Connect: the unit worked out
// from the weigh-ins' BMI and said above the table, where it is never cut
// off, a chosen unit the weigh-ins contradict, and one output file for
// each year.

#include "MainFrameFixture.h"
#include "TestFiles.h"
#include "WeightChart.h"

#include <wx/choice.h>
#include <wx/stattext.h>

namespace
{
class ImportChoicesTest : public MainFrameFixture
{
protected:
    void ChooseAndWait(const wxString& path)
    {
        frame->ChooseInputs(Paths({path}));
        ASSERT_TRUE(RunEventLoopUntil([this] { return !MainFrameProbe(*frame).PreviewReading(); }));
    }

    void Choose(WeightUnit unit)
    {
        WindowChoices choices = frame->Choices();
        choices.conversion.weightUnit = unit;
        frame->ApplyChoices(choices);
        ASSERT_TRUE(RunEventLoopUntil([this] { return !MainFrameProbe(*frame).PreviewReading(); }));
    }

    ScratchFolder folder;
};

// A kilogram export: worked out, said above the table, and the chart in
// kilograms; chosen as pounds, one warning counting the files.
TEST_F(ImportChoicesTest, AKilogramExportIsReadInKilograms)
{
    EXPECT_EQ(frame->Choices().conversion.weightUnit, WeightUnit::Automatic) << "automatic by default";
    const wxString file = folder / "weight-2023-01-01.json";
    WriteBytes(file, "[{\"date\": \"01/02/23\", \"time\": \"07:00:00\", \"weight\": 75, \"bmi\": 24.5},"
                     " {\"date\": \"01/03/23\", \"time\": \"07:00:00\", \"weight\": 75.5, \"bmi\": 24.6}]");
    ChooseAndWait(file);
    EXPECT_TRUE(Controls().UnitText()->IsShown());
    EXPECT_EQ(Controls().UnitText()->GetLabel(), "Weights read as kilograms (worked out from their BMI).");
    EXPECT_NE(Controls().Chart()->Description().Find("lowest 75.00 kg"), wxNOT_FOUND)
        << Controls().Chart()->Description();

    Choose(WeightUnit::Pounds);
    wxString label = Controls().UnitText()->GetLabel();
    label.Replace("\n", " ");
    EXPECT_EQ(label, "Weights read as pounds (as chosen). The weights of 1 file look like kilograms (in pounds, weight "
                     "and BMI give heights no adult has); they were read as pounds all the same.");
    // On lines of their own, within the window's width.
    EXPECT_LE(Controls().UnitText()->GetSize().x, frame->GetClientSize().x);
    EXPECT_NE(Controls().Chart()->Description().Find(" lb"), wxNOT_FOUND);
}

// The lists show the new choices in their order, and a choice made in
// the list is the run's option.
TEST_F(ImportChoicesTest, TheListsOfUnitAndOutputFiles)
{
    wxChoice* unit = Controls().UnitChoice();
    ASSERT_EQ(unit->GetCount(), 3u);
    EXPECT_EQ(unit->GetString(0), "automatic (from their BMI)");
    wxChoice* grouping = Controls().GroupingChoice();
    ASSERT_EQ(grouping->GetCount(), 2u);
    EXPECT_EQ(grouping->GetString(0), "weight file found");
    EXPECT_EQ(grouping->GetString(1), "year");
    EXPECT_EQ(frame->Choices().conversion.grouping, OutputGrouping::PerFile);
    grouping->SetSelection(1);
    EXPECT_EQ(frame->Choices().conversion.grouping, OutputGrouping::PerYear);
}
} // namespace

// The window's range of dates: two date fields under the chart that show
// the history's first and last date until one is chosen, a table that
// counts what lies within, a chart that shades what lies outside, and a
// run that converts only the range. A range belongs to the files it was
// chosen for.

#include "LogRecorder.h"
#include "MainFrameFixture.h"
#include "TestFiles.h"
#include "WeighInTime.h"
#include "WeightChart.h"

#include <wx/checkbox.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>

namespace
{
std::int64_t Day(int year, int month, int day)
{
    return WeighInTime::DaysFromCivil(year, month, day);
}

std::int64_t DayShown(wxDatePickerCtrl* picker)
{
    const wxDateTime date = picker->GetValue();
    return Day(date.GetYear(), date.GetMonth() + 1, date.GetDay());
}

// A date chosen in `picker`, as a person chooses it.
void ChooseDate(wxDatePickerCtrl* picker, int year, int month, int day)
{
    picker->SetValue(wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), static_cast<wxDateTime::Month>(month - 1),
                                year, 12));
    wxDateEvent changed(picker, picker->GetValue(), wxEVT_DATE_CHANGED);
    picker->ProcessWindowEvent(changed);
    ProcessPendingAndIdle();
}

class DateRangeTest : public MainFrameFixture
{
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        // Two files of a kilogram export, of winter and of spring 2024.
        in = folder.MakeFolder("in");
        WriteBytes(in + "/weight-2024-01-01.json",
                   "[{\"date\": \"01/05/24\", \"time\": \"07:00:00\", \"weight\": 75, \"bmi\": 24.5},"
                   " {\"date\": \"02/10/24\", \"time\": \"07:00:00\", \"weight\": 75.5, \"bmi\": 24.6}]");
        WriteBytes(in + "/weight-2024-05-01.json",
                   "[{\"date\": \"05/02/24\", \"time\": \"07:00:00\", \"weight\": 76, \"bmi\": 24.8},"
                   " {\"date\": \"06/15/24\", \"time\": \"07:00:00\", \"weight\": 76.5, \"bmi\": 25}]");
    }

    void ChooseAndWait()
    {
        frame->ChooseInputs(Paths({in}));
        ASSERT_TRUE(RunEventLoopUntil([this] { return !frame->IsPreviewReading(); }));
    }

    // Each row's weigh-ins, first and last date and state, a line each.
    wxString Rows() const
    {
        wxString rows;
        InputFileTable* table = Controls().Table();
        for (std::size_t row = 0; row < static_cast<std::size_t>(table->GetItemCount()); ++row)
        {
            for (const auto column : {InputFileTable::WeighIns, InputFileTable::FirstDate, InputFileTable::LastDate,
                                      InputFileTable::State})
                rows << table->CellText(row, column) << (column == InputFileTable::State ? "\n" : " ");
        }
        return rows;
    }

    ScratchFolder folder;
    wxString in;
};

// Off until there is a history; then its first and last date, no range
// in the run's options, and every weigh-in counted.
TEST_F(DateRangeTest, TheFieldsShowTheHistorysFirstAndLastDate)
{
    EXPECT_FALSE(Controls().FromDate()->IsEnabled());
    EXPECT_FALSE(Controls().ToDate()->IsEnabled());
    ChooseAndWait();
    EXPECT_TRUE(Controls().FromDate()->IsEnabled());
    EXPECT_TRUE(Controls().ToDate()->IsEnabled());
    EXPECT_EQ(DayShown(Controls().FromDate()), Day(2024, 1, 5));
    EXPECT_EQ(DayShown(Controls().ToDate()), Day(2024, 6, 15));
    EXPECT_FALSE(frame->Choices().conversion.HasRange());
    EXPECT_FALSE(Controls().Chart()->FromDay() || Controls().Chart()->ToDay());
    EXPECT_EQ(Rows(), "2 2024-01-05 2024-02-10 Ready\n2 2024-05-02 2024-06-15 Ready\n");
}

// "My Garmin scale has weighed me since May 2024": up to 2024-04-30. Each
// end chosen limits the run; the other follows the history until chosen
// too; an end chosen past the other brings it along.
TEST_F(DateRangeTest, AChosenEndLimitsTheRunTheTableAndTheChart)
{
    ChooseAndWait();
    ChooseDate(Controls().ToDate(), 2024, 4, 30);
    ConversionOptions options = frame->Choices().conversion;
    EXPECT_FALSE(options.fromDay);
    EXPECT_EQ(options.toDay, Day(2024, 4, 30));
    EXPECT_EQ(Controls().Chart()->ToDay(), Day(2024, 4, 30));
    EXPECT_FALSE(Controls().Chart()->FromDay());
    EXPECT_EQ(Rows(), "2 2024-01-05 2024-02-10 Ready\n0   Outside the date range\n");

    ChooseDate(Controls().FromDate(), 2024, 2, 1);
    EXPECT_EQ(frame->Choices().conversion.fromDay, Day(2024, 2, 1));
    EXPECT_EQ(Rows(), "1 2024-02-10 2024-02-10 Ready\n0   Outside the date range\n");

    ChooseDate(Controls().FromDate(), 2024, 5, 10);
    options = frame->Choices().conversion;
    EXPECT_EQ(options.fromDay, Day(2024, 5, 10));
    EXPECT_EQ(options.toDay, Day(2024, 5, 10));
    EXPECT_EQ(Rows(), "0   Outside the date range\n0   Outside the date range\n");
}

// Another option read afresh keeps the range; files chosen anew start
// with their whole history again (a range is not remembered past its
// files).
TEST_F(DateRangeTest, TheRangeStaysWithItsFilesOnly)
{
    ChooseAndWait();
    ChooseDate(Controls().ToDate(), 2024, 4, 30);
    ChangeChoices(*frame, [](WindowChoices& choices) { choices.conversion.includeTime = true; });
    ASSERT_TRUE(RunEventLoopUntil([this] { return !frame->IsPreviewReading(); }));
    EXPECT_EQ(frame->Choices().conversion.toDay, Day(2024, 4, 30));
    EXPECT_EQ(Rows(), "2 2024-01-05 2024-02-10 Ready\n0   Outside the date range\n");

    ChooseAndWait();
    EXPECT_FALSE(frame->Choices().conversion.HasRange());
    EXPECT_EQ(DayShown(Controls().ToDate()), Day(2024, 6, 15));
    EXPECT_EQ(Rows(), "2 2024-01-05 2024-02-10 Ready\n2 2024-05-02 2024-06-15 Ready\n");
}

// EXECUTE converts the range: the spring file writes nothing, which is no
// failure, and the summary says what was left out.
TEST_F(DateRangeTest, ARunConvertsOnlyTheRange)
{
    ChooseAndWait();
    const wxString out = folder.MakeFolder("out");
    ChangeChoices(*frame, [&](WindowChoices& choices) { choices.outputFolder = out; });
    ChooseDate(Controls().ToDate(), 2024, 4, 30);
    LogRecorder log;
    Execute(*frame);
    EXPECT_EQ(ListFolder(out), "weight-2024-01-01.csv\n");
    EXPECT_EQ(ReadBytes(out + "/weight-2024-01-01.csv"),
              CsvBytes({"2024-01-05,75.00,24.50,0.00", "2024-02-10,75.50,24.60,0.00"}));
    ASSERT_FALSE(log.Messages().empty());
    EXPECT_EQ(log.Messages().back(), "Converted 2 out of 2 files.\n2 weigh-ins after 2024-04-30 left out.\n" +
                                         WrittenNote(1, out, "In Garmin Connect's import dialog, choose kilograms (kg) "
                                                             "as the weight unit.\n"));
}
} // namespace

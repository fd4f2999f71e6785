// An Apple Health export in the window: dropped on it, one row of the
// table with its weigh-ins and dates, its weigh-ins in the chart in the
// unit of its records, written by EXECUTE one file a month; and the
// progress box while its document is read, whose Cancel stops the run.

#include "LogRecorder.h"
#include "MainFrameFixture.h"
#include "RunDialogs.h"
#include "TestFiles.h"
#include "WeightChart.h"
#include "ZipTestFiles.h"

#include <gtest/gtest.h>
#include <wx/dnd.h>
#include <wx/progdlg.h>

namespace
{
std::string Record(const char* type, const char* unit, const char* value, const char* date, const char* source)
{
    return std::string(" <Record type=\"HKQuantityTypeIdentifier") + type + "\" sourceName=\"" + source +
           "\" unit=\"" + unit + "\" startDate=\"" + date + "\" endDate=\"" + date + "\" value=\"" + value +
           "\"/>\n";
}

// Three weigh-ins, the first written by two sources.
const std::string kExport = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<HealthData locale=\"en_US\">\n" +
                            Record("BodyMass", "kg", "82.3", "2023-03-04 07:12:44 +0100", "Scale") +
                            Record("BodyMass", "kg", "82.3", "2023-03-04 07:12:04 +0100", "App") +
                            Record("BodyMass", "kg", "81.8", "2023-03-26 07:31:55 +0200", "Scale") +
                            Record("BodyMass", "lb", "180.2", "2023-11-02 06:45:00 -0500", "Scale") +
                            "</HealthData>\n";

wxGenericProgressDialog* ProgressBox()
{
    wxGenericProgressDialog* found = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* progress = dynamic_cast<wxGenericProgressDialog*>(window))
            found = progress;
    return found;
}

class AppleHealthWindowTest : public MainFrameFixture
{
protected:
    ScratchFolder folder;
};
} // namespace

TEST_F(AppleHealthWindowTest, ADroppedExportIsOneRowJoinsTheChartAndIsWrittenByMonth)
{
    const wxString zip = folder / "export.zip";
    WriteBytes(zip, ZipBytes({{"apple_health_export/export.xml", kExport},
                              {"apple_health_export/export_cda.xml", "<ClinicalDocument/>"}}));
    wxDropTarget* target = frame->GetDropTarget();
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(static_cast<wxFileDropTarget*>(target)->OnDropFiles(10, 10, Paths({zip})));
    ASSERT_TRUE(RunEventLoopUntil([this] { return !MainFrameProbe(*frame).PreviewReading(); }));

    const InputFileTable& table = *Controls().Table();
    ASSERT_EQ(1, table.GetItemCount());
    EXPECT_EQ("export.zip: apple_health_export/export.xml", CellText(table, 0, InputFileTable::Location));
    EXPECT_EQ("Apple Health", CellText(table, 0, InputFileTable::Kind));
    EXPECT_EQ("3|2023-03-04|2023-11-02|Ready",
              CellText(table, 0, InputFileTable::WeighIns) + "|" + CellText(table, 0, InputFileTable::FirstDate) + "|" +
                  CellText(table, 0, InputFileTable::LastDate) + "|" + CellText(table, 0, InputFileTable::State));
    EXPECT_EQ("Found 1 Apple Health export (XML) in the zip archive: " + zip, Controls().Found()->GetLabel());
    EXPECT_EQ("Weights written in kilograms, the unit of the Apple Health records.", Controls().UnitText()->GetLabel());
    EXPECT_EQ("3 weigh-ins from 2023-03-04 to 2023-11-02; lowest 81.74 kg, highest 82.30 kg.",
              Controls().Chart()->Description());

    LogRecorder log;
    Execute(*frame);
    EXPECT_EQ(ListFolder(folder.Path()),
              "apple-health-2023-03.csv\napple-health-2023-11.csv\nexport.zip\n");
    ASSERT_FALSE(log.Messages().empty());
    EXPECT_EQ("Converted 1 out of 1 files.\n" + WrittenNote(2, folder.Path(), "In Garmin Connect's import dialog, choose kilograms (kg) as the weight unit.\n"),
              log.Messages().back());
}

// The box appears as for files, after 0.4 s, with the megabytes read and
// the time left, its bar in thousandths of the document; back between
// files it counts them again; its Cancel is the run's stop.
TEST_F(AppleHealthWindowTest, TheProgressBoxShowsHowFarTheDocumentIsRead)
{
    long now = 0;
    {
        RunDialogs dialogs(frame, 2, [&now] { return now; });
        dialogs.Reading(2000000, 8000000);
        EXPECT_EQ(nullptr, ProgressBox());
        now = 400;
        dialogs.Reading(4000000, 8000000);
        wxGenericProgressDialog* progress = ProgressBox();
        ASSERT_NE(nullptr, progress);
        EXPECT_EQ(500, progress->GetValue());
        EXPECT_EQ(1000, progress->GetRange());
        EXPECT_EQ("Apple Health export: 4 of 8 MB read, about 0:00 left", progress->GetMessage());
        now = 8400;
        dialogs.Reading(6000000, 8000000);
        EXPECT_EQ("Apple Health export: 6 of 8 MB read, about 0:03 left", progress->GetMessage())
            << "6 MB in 8 s: 2 MB more in about 3 s";
        now = 8600;
        dialogs.Starting(1);
        EXPECT_EQ(2, progress->GetRange());
        EXPECT_EQ(1, progress->GetValue());

        wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
        progress->ProcessWindowEvent(cancel);
        EXPECT_TRUE(dialogs.StopRequested());
    }
    ProcessPendingAndIdle();
    EXPECT_EQ(nullptr, ProgressBox());
}

// The window in the language the system asks for, the toolkit's own texts
// included.

#include "ChartGeometry.h"
#include "GuiTestSupport.h"
#include "InputFileTable.h"
#include "MainFrame.h"
#include "MainFrameProbe.h"
#include "ProgramTranslations.h"
#include "TestFiles.h"
#include "WeightChart.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/stockitem.h>
#include <wx/textctrl.h>
#include <wx/uilocale.h>
#include <wx/utils.h>

#include <clocale>
#include <string>

namespace
{
#ifndef __WINDOWS__
// Sets a locale variable while it exists.
class ScopedVariable
{
public:
    ScopedVariable(const char* name, const char* value) : m_name(name)
    {
        m_had = wxGetEnv(name, &m_previous);
        if (value)
            wxSetEnv(name, value);
        else
            wxUnsetEnv(name);
    }
    ~ScopedVariable()
    {
        if (m_had)
            wxSetEnv(m_name, m_previous);
        else
            wxUnsetEnv(m_name);
    }

private:
    wxString m_name;
    wxString m_previous;
    bool m_had = false;
};
#endif

// On Windows the language is the user's display language, which Wine takes
// from the locale variables it starts with: the test runs a second time
// with a German locale (tests/gui/CMakeLists.txt), where it must not skip.
TEST(Language, TheWindowShowsGermanUnderAGermanLocale)
{
#ifndef __WINDOWS__
    ScopedVariable language("LANGUAGE", nullptr), all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr),
        lang("LANG", "de_DE.UTF-8");
#endif
    ProgramTranslations::AddFolder(QUILLORY_LOCALE_DIR);
    const wxString chosen = ProgramTranslations::UseSystemLanguage();
    if (chosen != "de")
    {
        ProgramTranslations::Use(wxString());
        GTEST_SKIP() << "the system's language is not German";
    }

    MainFrame* frame = new MainFrame();
    frame->Show();
    ProcessPendingAndIdle();
    const auto Controls = [frame] { return MainFrameProbe(*frame); };
    EXPECT_EQ("Durchsuchen...", Controls().BrowseIn()->GetLabel());
    EXPECT_EQ(wxString::FromUTF8("AUSFÜHREN"), Controls().Execute()->GetLabel());
    EXPECT_EQ("BEENDEN", Controls().Quit()->GetLabel());
    EXPECT_EQ("Uhrzeit in die Ausgabedateien schreiben", Controls().IncludeTime()->GetLabel());
    EXPECT_EQ("Eingabedateien:", Controls().InputBox()->GetLabel());
    EXPECT_EQ("Status", Controls().Table()->GetColumn(InputFileTable::State)->GetTitle());
    EXPECT_EQ(wxString::FromUTF8("Wiegungen"), Controls().Table()->GetColumn(InputFileTable::WeighIns)->GetTitle());

    // The table, the chart and what is said of them, for a file that reads
    // (two weigh-ins a day apart) and one that fails.
    ScratchFolder folder;
    WriteBytes(folder / "weight-2023-03-01.json",
               "[{\"weight\": 180.5, \"date\": \"03/01/23\"}, {\"weight\": 179.25, \"date\": \"03/02/23\"}]");
    WriteBytes(folder / "weight-2023-04-01.json", "[{\"weight\": 180");
    frame->ChooseInputs(Paths({folder.Path()}));
    ASSERT_TRUE(RunEventLoopUntil([frame] { return !MainFrameProbe(*frame).PreviewReading(); }));
    ASSERT_EQ(2, Controls().Table()->GetItemCount());
    EXPECT_EQ("Bereit", CellText(*Controls().Table(), 0, InputFileTable::State));
    EXPECT_EQ("Fehler: Die JSON-Datei konnte nicht geladen werden",
              CellText(*Controls().Table(), 1, InputFileTable::State));
    EXPECT_EQ("1 Datei wird nicht umgewandelt: ihr Status steht in der Tabelle.",
              Controls().Failed()->GetLabel());
    EXPECT_EQ("2 Wiegungen vom 2023-03-01 bis 2023-03-02; Minimum 179.25 lb, Maximum 180.50 lb.",
              Controls().ChartSummary()->GetLabel());
    // The days under the chart in German; the weights' numbers as written.
    const ChartGeometry geometry(Controls().Chart()->History().Points(), {0, 0, 600, 300});
    ASSERT_FALSE(geometry.DateTicks().empty());
    EXPECT_EQ(wxString::FromUTF8("1. Mär"), geometry.DateTicks().front().label);
    ASSERT_FALSE(geometry.WeightTicks().empty());
    EXPECT_FALSE(geometry.WeightTicks().front().label.Contains(","));
    // The toolkit's own catalog: its stock labels.
    EXPECT_EQ("Abbrechen", wxGetStockLabel(wxID_CANCEL, wxSTOCK_NOFLAGS));

    // Counts are written as the locale writes them; weights as written.
    ProgramTranslations::UseSystemNumberFormat();
    ScratchFolder many;
    std::string records = "[";
    for (int day = 0; day < 1234; ++day)
        records += (day ? "," : "") + std::string("{\"weight\": 180.5, \"date\": \"") +
                   std::to_string(day % 12 + 1) + "/" + std::to_string(day / 12 % 28 + 1) + "/" +
                   std::to_string(1950 + day / 336) + "\"}";
    WriteBytes(many / "weight-1950-01-01.json", records + "]");
    frame->ChooseInputs(Paths({many.Path()}));
    ASSERT_TRUE(RunEventLoopUntil([frame] { return !MainFrameProbe(*frame).PreviewReading(); }));
#ifndef __WINDOWS__
    // Under Wine the toolkit formats numbers by the prefix's own user
    // locale, which the test's locale variables do not change: there the
    // separator is not checked.
    EXPECT_EQ("1.234", CellText(*MainFrameProbe(*frame).Table(), 0, InputFileTable::WeighIns));
    EXPECT_TRUE(MainFrameProbe(*frame).ChartSummary()->GetLabel().StartsWith("1.234 Wiegungen vom 1950-01-01 bis "))
        << MainFrameProbe(*frame).ChartSummary()->GetLabel();
#endif
    EXPECT_TRUE(MainFrameProbe(*frame).ChartSummary()->GetLabel().EndsWith("; Minimum 180.50 lb, Maximum 180.50 lb."))
        << MainFrameProbe(*frame).ChartSummary()->GetLabel();
    std::setlocale(LC_ALL, "C");
    wxUILocale::UseLocaleName("C");
    frame->Destroy();
    ProgramTranslations::Use(wxString());
    ProcessPendingAndIdle();

    // Back to the texts as written.
    MainFrame* english = new MainFrame();
    EXPECT_EQ("EXECUTE", MainFrameProbe(*english).Execute()->GetLabel());
    english->Destroy();
    ProcessPendingAndIdle();
}
} // namespace

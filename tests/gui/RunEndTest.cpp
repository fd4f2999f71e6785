// The message at the end of a run that wrote files: its two buttons open
// the output folder and Garmin Connect's Import Data page, through the
// window's opener, and leave the message open for the other.

#include "ExternalOpener.h"
#include "MainFrameFixture.h"
#include "TestFiles.h"

#include <wx/button.h>

#include <vector>

namespace
{
// The fixture replaces the window's opener with one that writes each request into an Opened value,
// then chooses one input file and an output folder. The test runs the conversion through Execute;
// the answer it prepares for the end message clicks both buttons and reads Opened after each
// click, while the message is still open. The output file is checked only once the message has
// been answered.
struct Opened
{
    std::vector<wxString> folders;
    std::vector<wxString> pages;
};

// Notes what it is asked to open, and opens nothing.
class RecordingOpener : public ExternalOpener
{
public:
    explicit RecordingOpener(Opened& opened) : m_opened(opened) {}
    void OpenFolder(const wxString& folder) override { m_opened.folders.push_back(folder); }
    void OpenPage(const wxString& address) override { m_opened.pages.push_back(address); }

private:
    // A reference to the fixture's record, because the opener itself is handed over to the window
    // and the test still has to read what it noted.
    Opened& m_opened;
};

class RunEndTest : public MainFrameFixture
{
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        Controls().SetOpener(std::make_unique<RecordingOpener>(opened));
        const wxString input = folder / "weight-2024-01-01.json";
        WriteBytes(input, "[{\"date\": \"01/05/24\", \"time\": \"07:00:00\", \"weight\": 75, \"bmi\": 24.5}]");
        out = folder.MakeFolder("out");
        frame->ChooseInputs(Paths({input}));
        // Comes after ChooseInputs, which fills an empty output folder with the input's own;
        // assigned last, `out` is where the run writes.
        ChangeChoices(*frame, [this](WindowChoices& choices) { choices.outputFolder = out; });
    }

    ScratchFolder folder;
    wxString out;
    Opened opened;
};

TEST_F(RunEndTest, ShowFilesAndOpenGarminConnect)
{
    int shown = 0;
    wxTEST_DIALOG(Execute(*frame), ExpectModal<RunEndDialog>([&](RunEndDialog* end) {
                      ++shown;
                      EXPECT_EQ(end->Message(), "Converted 1 out of 1 files.\n" +
                                                    WrittenNote(1, out, "In Garmin Connect's import dialog, choose "
                                                                        "kilograms (kg) as the weight unit.\n"));
                      auto* showFiles = wxDynamicCast(end->FindWindow(RunEndDialog::ID_ShowFiles), wxButton);
                      auto* openPage = wxDynamicCast(end->FindWindow(RunEndDialog::ID_OpenGarminConnect), wxButton);
                      EXPECT_TRUE(showFiles && openPage);
                      // EXPECT_TRUE notes a failure but carries on, so the lambda has to leave
                      // here before a null button is used.
                      if (!showFiles || !openPage)
                          return wxID_OK;
                      EXPECT_EQ(showFiles->GetLabel(), "Show Files");
                      EXPECT_EQ(openPage->GetLabel(), "Open Garmin Connect");
                      Click(showFiles);
                      EXPECT_EQ(opened.folders, std::vector<wxString>{out});
                      EXPECT_TRUE(opened.pages.empty());
                      Click(openPage);
                      EXPECT_EQ(opened.pages, std::vector<wxString>{"https://connect.garmin.com/modern/import-data"});
                      // Still one folder after the second click: the page button does not open the
                      // folder as well.
                      EXPECT_EQ(opened.folders.size(), 1u);
                      return wxID_OK;
                  }));
    // The checks inside the lambda count only if it ran, and ran once.
    EXPECT_EQ(shown, 1);
    // The output takes its name from the input file, not from the record in it, which is dated
    // 01/05/24.
    EXPECT_TRUE(FileExists(out + "/weight-2024-01-01.csv"));
}

} // namespace

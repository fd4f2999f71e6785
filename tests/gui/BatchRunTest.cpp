// EXECUTE: the batch run over the chosen files, driven through the real
// window, with every prompt answered by the test.

#include "LogRecorder.h"
#include "MainFrameFixture.h"
#include "MyLogGui.h"
#include "RunDialogs.h"
#include "TestFiles.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>
#include <wx/datetime.h>
#include <wx/filename.h>

#include <map>
#ifdef __WXMSW__
#include "WindowsTestSupport.h"
#else
#include <unistd.h>
#endif

namespace
{
const std::string kOneWeighIn = R"([{"date":"01/15/23","time":"07:30:12","weight":180.4,"bmi":25.87,"fat":21.5}])";
const std::string kOldOutput = "an older conversion";
const std::string kCsvStart = "\xEF\xBB\xBF" "Body\r\nDate,Weight,BMI,Fat\r\n";

// A file's bytes, or "<missing>" when there is no such file.
std::string Contents(const wxString& path)
{
    return FileExists(path) ? ReadBytes(path) : "<missing>";
}

// Everything logged, each message followed by "\n--\n".
wxString Logged(const LogRecorder& log)
{
    wxString all;
    for (const wxString& message : log.Messages())
        all << message << "\n--\n";
    return all;
}

bool IsFreshCsv(const std::string& bytes)
{
    return bytes.rfind(kCsvStart, 0) == 0;
}

// The overwrite prompt, answered with a button; checks which button set
// (one file or several) it offers.
ExpectModal<wxMessageDialog> Prompt(int button, bool severalFiles = true)
{
    return ExpectModal<wxMessageDialog>([=](wxMessageDialog* box) {
        EXPECT_EQ("Warning", box->GetCaption());
        EXPECT_EQ(severalFiles, (box->GetMessageDialogStyle() & wxCANCEL) != 0) << "button set";
        return button;
    });
}

class BatchRunTest : public MainFrameFixture
{
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        out = folder.MakeFolder("out");
        folder.MakeFolder("in");
    }

    // Creates input files in/NAME.json and makes them the frame's choice,
    // with the output folder out/.
    void ChooseInputs(std::initializer_list<const char*> names)
    {
        wxArrayString paths;
        for (const char* name : names)
        {
            const wxString path = folder / (wxString("in/") + name + ".json");
            WriteBytes(path, kOneWeighIn);
            paths.Add(path);
        }
        Choose(paths);
    }

    void Choose(const wxArrayString& paths)
    {
        frame->ChooseInputs(paths);
        ChangeChoices(*frame, [this](WindowChoices& choices) { choices.outputFolder = out; });
    }

    void Execute() { ::Execute(*frame); }

    void ChooseConversion(OutputFormat format, WeightUnit unit, bool keepFileTime = false)
    {
        ChangeChoices(*frame, [&](WindowChoices& choices) {
            choices.conversion.format = format;
            choices.conversion.weightUnit = unit;
            choices.conversion.keepFileTime = keepFileTime;
        });
    }

    wxString Out(const char* name) const { return out + wxFILE_SEP_PATH + name; }

    ScratchFolder folder;
    wxString out;
};

TEST_F(BatchRunTest, ConvertsEveryFileWhenNoOutputExists)
{
    ChooseInputs({"a", "b", "c"});
    LogRecorder log;
    Execute();
    for (const char* name : {"a.csv", "b.csv", "c.csv"})
        EXPECT_TRUE(IsFreshCsv(Contents(Out(name)))) << name;
    EXPECT_EQ("Converted 3 out of 3 files.\n" + WrittenNote(3, out) + "\n--\n", Logged(log));
}

// The choices of the window reach the run: a FIT file in place of each CSV
// file, with no unit to choose at the import; kilograms in the note after
// CSV files.
TEST_F(BatchRunTest, TheUnitAndFormatChosenReachTheRun)
{
    ChooseInputs({"a"});
    ChooseConversion(OutputFormat::Fit, WeightUnit::Pounds);
    LogRecorder log;
    Execute();
    EXPECT_EQ(".FIT", Contents(Out("a.fit")).substr(8, 4));
    EXPECT_FALSE(wxFileExists(Out("a.csv")));
    EXPECT_EQ("Converted 1 out of 1 files.\n" + WrittenNote(1, out, "") + "\n--\n", Logged(log));

    ChooseConversion(OutputFormat::Csv, WeightUnit::Kilograms);
    LogRecorder kilograms;
    Execute();
    EXPECT_TRUE(IsFreshCsv(Contents(Out("a.csv"))));
    // The file's weights are pounds: the window says so, and converts.
    const wxString logged = Logged(kilograms);
    EXPECT_TRUE(logged.StartsWith("The weights of 1 file look like pounds")) << logged;
    EXPECT_TRUE(logged.EndsWith("\n--\nConverted 1 out of 1 files.\n" +
                                WrittenNote(1, out, "In Garmin Connect's import dialog, choose kilograms (kg) as the "
                                                    "weight unit.\n") +
                                "\n--\n"))
        << logged;
}

// What the user answers at each prompt, and what is on disk afterwards.
struct DecisionCase
{
    const char* name;
    std::vector<const char*> existing;                // outputs present before the run
    std::vector<int> answers;                         // one per prompt shown, in order
    std::map<std::string, std::string> expected;      // file -> "fresh", "old" or "missing"
    int converted;
};

void PrintTo(const DecisionCase& decisionCase, std::ostream* out)
{
    *out << decisionCase.name;
}

class DecisionTest : public BatchRunTest, public testing::WithParamInterface<DecisionCase>
{
};

TEST_P(DecisionTest, OutcomeFollowsTheAnswers)
{
    const DecisionCase& c = GetParam();
    ChooseInputs({"a", "b", "c"});
    for (const char* name : c.existing)
        WriteBytes(Out(name), kOldOutput);

    LogRecorder log;
    switch (c.answers.size())
    {
    case 0: Execute(); break;
    case 1: wxTEST_DIALOG(Execute(), Prompt(c.answers[0]), RunEnd()); break;
    case 2: wxTEST_DIALOG(Execute(), Prompt(c.answers[0]), Prompt(c.answers[1]), RunEnd()); break;
    case 3: wxTEST_DIALOG(Execute(), Prompt(c.answers[0]), Prompt(c.answers[1]), Prompt(c.answers[2]), RunEnd());
        break;
    default: FAIL() << "too many answers";
    }

    for (const auto& [file, state] : c.expected)
    {
        const std::string bytes = Contents(Out(file.c_str()));
        const std::string actual = bytes == "<missing>" ? "missing" : bytes == kOldOutput ? "old"
                                   : IsFreshCsv(bytes)    ? "fresh" : "other";
        EXPECT_EQ(state, actual) << file;
    }
    // A file not converted here had its output kept: the outputs kept are counted.
    const wxString kept = c.converted == 3 ? wxString() : "1 existing output file was kept as it was.\n";
    EXPECT_EQ(wxString::Format("Converted %i out of 3 files.\n", c.converted) + kept +
                  (c.converted > 0 ? WrittenNote(c.converted, out) : "") + "\n--\n",
              Logged(log));
}

// In the several-files prompt: Yes = OVERWRITE, No = OVERWRITE ALL,
// Cancel = Don't Save, Help = RENAME ALL.
INSTANTIATE_TEST_SUITE_P(
    Answers, DecisionTest,
    testing::Values(
        DecisionCase{"DontSaveSkipsOnlyThatFile", {"a.csv"}, {wxID_CANCEL},
                     {{"a.csv", "old"}, {"b.csv", "fresh"}, {"c.csv", "fresh"}}, 2},
        DecisionCase{"OverwriteAsksAgainForTheNextFile", {"a.csv", "b.csv"}, {wxID_YES, wxID_CANCEL},
                     {{"a.csv", "fresh"}, {"b.csv", "old"}, {"c.csv", "fresh"}}, 2},
        DecisionCase{"OverwriteAllAsksOnce", {"a.csv", "b.csv", "c.csv"}, {wxID_NO},
                     {{"a.csv", "fresh"}, {"b.csv", "fresh"}, {"c.csv", "fresh"}}, 3},
        DecisionCase{"RenameAllNumbersExistingOnesOnly", {"a.csv", "b.csv", "b(1).csv"}, {wxID_HELP},
                     {{"a.csv", "old"}, {"a(1).csv", "fresh"}, {"b.csv", "old"}, {"b(1).csv", "old"},
                      {"b(2).csv", "fresh"}, {"c.csv", "fresh"}, {"c(1).csv", "missing"}}, 3}),
    [](const testing::TestParamInfo<DecisionCase>& info) { return info.param.name; });

TEST_F(BatchRunTest, SingleFileGetsTheSingleFileButtonsAndRename)
{
    ChooseInputs({"a"});
    WriteBytes(Out("a.csv"), kOldOutput);
    LogRecorder log;
    wxTEST_DIALOG(Execute(), Prompt(wxID_HELP, false), RunEnd());
    EXPECT_EQ(kOldOutput, Contents(Out("a.csv")));
    EXPECT_TRUE(IsFreshCsv(Contents(Out("a(1).csv"))));
    EXPECT_EQ("Converted 1 out of 1 files.\n" + WrittenNote(1, out) + "\n--\n", Logged(log));
}

// A file the run may not write: on Windows held open by another program
// that lets nobody write it; elsewhere immutable (root may write anything
// else) or, for others, read-only. Released when it goes.
class UnwritableFile
{
public:
    explicit UnwritableFile(const wxString& path)
        : m_path(path)
#ifdef __WXMSW__
          , m_held(path, FILE_SHARE_READ)
#endif
    {
#ifdef __WXMSW__
        m_ok = m_held.IsOpen();
#else
        if (geteuid() == 0)
            m_ok = m_immutable = wxExecute("chattr +i " + path, wxEXEC_SYNC) == 0;
        else
            m_ok = wxChmod(path, 0444) == 0;
#endif
    }
    ~UnwritableFile()
    {
        if (m_immutable)
            wxExecute("chattr -i " + m_path, wxEXEC_SYNC);
    }
    UnwritableFile(const UnwritableFile&) = delete;
    UnwritableFile& operator=(const UnwritableFile&) = delete;

    bool IsOk() const { return m_ok; }

private:
    wxString m_path;
    bool m_ok = false;
    bool m_immutable = false;
#ifdef __WXMSW__
    HeldFile m_held;
#endif
};

// A file that cannot be written is still offered every answer: only
// OVERWRITE needs to write it, and is refused it with the check's message,
// also when OVERWRITE ALL was given at an earlier file. RENAME writes a
// numbered file beside it (last run's CSV still open in a spreadsheet).
TEST_F(BatchRunTest, OnlyOverwriteNeedsAnExistingOutputWritable)
{
    struct Case
    {
        const char* name;
        bool aExists;  // a.csv exists (writable): the prompt is for it
        int answer;    // at the only prompt
        const char* renamed; // b(1).csv: "fresh" or "missing"
        int converted;
    };
    const Case cases[] = {{"OVERWRITE", false, wxID_YES, "missing", 2},
                          {"OVERWRITE ALL at an earlier file", true, wxID_NO, "missing", 2},
                          {"RENAME ALL", false, wxID_HELP, "fresh", 3}};
    for (const Case& c : cases)
    {
        ScratchFolder scratch;
        out = scratch.MakeFolder("out");
        ChooseInputs({"a", "b", "c"});
        if (c.aExists)
            WriteBytes(Out("a.csv"), kOldOutput);
        WriteBytes(Out("b.csv"), kOldOutput);
        UnwritableFile locked(Out("b.csv"));
        if (!locked.IsOk())
            GTEST_SKIP() << "cannot make a file unwritable here";

        LogRecorder log;
        wxTEST_DIALOG(Execute(), Prompt(c.answer), RunEnd());

        EXPECT_EQ(kOldOutput, Contents(Out("b.csv"))) << c.name;
        const std::string renamed = Contents(Out("b(1).csv"));
        EXPECT_EQ(c.renamed, IsFreshCsv(renamed) ? "fresh" : renamed == "<missing>" ? "missing" : renamed) << c.name;
        EXPECT_TRUE(IsFreshCsv(Contents(Out("a.csv")))) << c.name;
        EXPECT_TRUE(IsFreshCsv(Contents(Out("c.csv")))) << c.name;
        const wxString refused = c.converted == 3 ? wxString()
                                                  : "Error - File is in use, or you do not have write permission:\n" +
                                                        Out("b.csv") + "\n\n--\n";
        EXPECT_EQ(refused + wxString::Format("Converted %i out of 3 files.\n", c.converted) + WrittenNote(c.converted, out) + "\n--\n",
                  Logged(log))
            << c.name;
    }
}

// A run of a moment shows no progress box; a longer one shows it, at the
// file under way, redraws it at most every tenth of a second, and its
// Cancel stops the run. The test's own clock says how long the run took.
TEST_F(BatchRunTest, TheProgressBoxAppearsOnlyForALongerRun)
{
    const auto progressBox = [] {
        wxGenericProgressDialog* found = nullptr;
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* progress = dynamic_cast<wxGenericProgressDialog*>(window))
                found = progress;
        return found;
    };
    long now = 0;
    {
        RunDialogs dialogs(frame, 5, [&now] { return now; });
        dialogs.Starting(0);
        now = 399;
        dialogs.Starting(1);
        EXPECT_EQ(nullptr, progressBox());
        EXPECT_FALSE(dialogs.StopRequested());

        now = 400;
        dialogs.Starting(2);
        wxGenericProgressDialog* progress = progressBox();
        ASSERT_NE(nullptr, progress);
        EXPECT_EQ(2, progress->GetValue());
        now = 499;
        dialogs.Starting(3);
        EXPECT_EQ(2, progress->GetValue()) << "redrawn too soon";
        now = 500;
        dialogs.Starting(3);
        EXPECT_EQ(3, progress->GetValue());

        wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
        progress->ProcessWindowEvent(cancel);
        EXPECT_TRUE(dialogs.StopRequested());
    }
    ProcessPendingAndIdle();
    EXPECT_EQ(nullptr, progressBox()) << "closed with the run";
}

TEST_F(BatchRunTest, CancelFinishesTheCurrentFileAndStartsNoOther)
{
    ChooseInputs({"a", "b", "c", "d", "e"});
    WriteBytes(Out("b.csv"), kOldOutput);
    LogRecorder log;
    // While the second file is being converted (at its prompt), the user
    // presses Cancel in the progress dialog.
    wxTEST_DIALOG(Execute(), ExpectModal<wxMessageDialog>([](wxMessageDialog*) {
                      wxGenericProgressDialog* progress = nullptr;
                      for (wxWindow* window : wxTopLevelWindows)
                          if (auto* p = dynamic_cast<wxGenericProgressDialog*>(window))
                              progress = p;
                      EXPECT_NE(nullptr, progress);
                      if (progress)
                      {
                          EXPECT_EQ(1, progress->GetValue()) << "one file finished before the second";
                          wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
                          progress->ProcessWindowEvent(cancel);
                      }
                      return wxID_YES;
                  }),
                  RunEnd());
    EXPECT_TRUE(IsFreshCsv(Contents(Out("a.csv"))));
    EXPECT_TRUE(IsFreshCsv(Contents(Out("b.csv")))) << "the current file is finished";
    for (const char* name : {"c.csv", "d.csv", "e.csv"})
        EXPECT_EQ("<missing>", Contents(Out(name))) << name;
    EXPECT_EQ("Converted 2 out of 5 files.\n" + WrittenNote(2, out) + "\n--\n", Logged(log));
}

TEST_F(BatchRunTest, ReportsAnObjectInputAndAMissingInputPerFile)
{
    ChooseInputs({"good"});
    const wxString object = folder / "in/object.json";
    WriteBytes(object, R"({"date":"01/15/23"})");
    const wxString missing = folder / "in/missing.json";
    // Converted, with a warning about the record left out.
    const wxString partial = folder / "in/partial.json";
    WriteBytes(partial, R"([{"date": "01/15/23", "weight": 80}, {"weight": 81}])");
    Choose(Paths({missing, object, partial, frame->ChosenInputs()[0]}));

    LogRecorder log;
    Execute();
    EXPECT_EQ("<missing>", Contents(Out("object.csv"))) << "no file for a document that is not a list";
    EXPECT_TRUE(IsFreshCsv(Contents(Out("partial.csv"))));
    EXPECT_EQ("Error - File not found:\n" + missing + "\n--\n" +
                  "Failed to load JSON file:\n" + missing + "\n--\n" +
                  "Error - The file holds an object, not a list of weigh-in records:\n" + object + "\n--\n" +
                  partial + ": 1 record skipped (no readable date).\n--\n" +
                  "Converted 2 out of 4 files.\n" + WrittenNote(2, out) + "\n--\n",
              Logged(log));
}

TEST_F(BatchRunTest, ErrorsAreShownBeforeTheSummary)
{
    Choose(Paths({folder / "in/missing.json"}));
    wxLog* previous = wxLog::SetActiveTarget(new MyLogGui());
    int shown = 0;
    wxTEST_DIALOG((Execute(), wxLog::FlushActive()),
                  ExpectModal<wxDialog>([&](wxDialog* dialog) {
                      EXPECT_EQ(nullptr, dynamic_cast<wxMessageDialog*>(dialog)) << "two errors: combined dialog";
                      ++shown;
                      return wxID_OK;
                  }),
                  ExpectModal<wxMessageDialog>([&](wxMessageDialog* box) {
                      EXPECT_EQ("Converted 0 out of 1 files.\n", box->GetMessage());
                      ++shown;
                      return wxID_OK;
                  }));
    delete wxLog::SetActiveTarget(previous);
    EXPECT_EQ(2, shown);
}

TEST_F(BatchRunTest, KeepTimeCopiesTheInputsModificationTimeOnlyWhenAsked)
{
    ChooseInputs({"a", "b"});
    const wxDateTime inputTime(1, wxDateTime::Mar, 2021, 8, 30, 0);
    for (const wxString& input : frame->ChosenInputs())
        wxFileName(input).SetTimes(&inputTime, &inputTime, nullptr);

    ChooseConversion(OutputFormat::Csv, WeightUnit::Pounds, true);
    Choose(Paths({frame->ChosenInputs()[0]}));
    LogRecorder log;
    Execute();
    EXPECT_EQ(inputTime, wxFileName(Out("a.csv")).GetModificationTime());

    ChooseConversion(OutputFormat::Csv, WeightUnit::Pounds, false);
    Choose(Paths({folder / "in/b.json"}));
    Execute();
    EXPECT_GT(wxFileName(Out("b.csv")).GetModificationTime(), inputTime + wxTimeSpan::Days(365)) << Logged(log);
}
}

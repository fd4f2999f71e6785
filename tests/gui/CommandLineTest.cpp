// The program's command line: files and folders named on it (as a desktop's
// "Open with" passes them) become the main window's input selection;
// --help and --version answer without a window.

#include "MainApp.h"
#include "MainFrameFixture.h"
#include "QuilloryVersion.h"
#include "TestFiles.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/filename.h>
#include <wx/msgout.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

namespace
{
// Collects what the program shows through the toolkit's message output
// (the terminal, or a message box on Windows).
class RecordedOutput : public wxMessageOutput
{
public:
    RecordedOutput() : m_previous(wxMessageOutput::Set(this)) {}
    ~RecordedOutput() override { wxMessageOutput::Set(m_previous); }
    void Output(const wxString& text) override { recorded += text; }

    wxString recorded;

private:
    wxMessageOutput* m_previous;
};

// Replaces the application's arguments for one test, and puts the test
// runner's own back afterwards.
class ProgramArguments
{
public:
    explicit ProgramArguments(const std::vector<wxString>& arguments) : m_saved(wxGetApp().argv.GetArguments())
    {
        std::vector<wxString> all{"quillory"};
        all.insert(all.end(), arguments.begin(), arguments.end());
        Use(all);
    }
    ~ProgramArguments() { Use(std::vector<wxString>(m_saved.begin(), m_saved.end())); }

private:
    static void Use(const std::vector<wxString>& arguments)
    {
        std::vector<std::wstring> texts;
        for (const wxString& argument : arguments)
            texts.push_back(argument.ToStdWstring());
        std::vector<wchar_t*> argv;
        for (std::wstring& text : texts)
            argv.push_back(text.data());
        argv.push_back(nullptr);
        wxGetApp().argc = static_cast<int>(texts.size());
        wxGetApp().argv.Init(wxGetApp().argc, argv.data());
    }

    wxArrayString m_saved;
};

class CommandLineTest : public MainFrameFixture
{
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        wxGetApp().m_commandLineAnswered = false;
        wxGetApp().m_startInputs.Clear();
        m_savedCwd = wxFileName::GetCwd();
        wxFileName::SetCwd(data.Path());
    }

    // The application outlives the test: what a test's command line set is
    // not left for the next one.
    void TearDown() override
    {
        wxGetApp().m_commandLineAnswered = false;
        wxGetApp().m_startInputs.Clear();
        wxFileName::SetCwd(m_savedCwd);
        MainFrameFixture::TearDown();
    }

    // What the program does first at start-up: the toolkit's reading of the
    // command line, which calls the application's handlers.
    bool Start(const std::vector<wxString>& arguments)
    {
        ProgramArguments use(arguments);
        return wxGetApp().wxApp::OnInit();
    }

    wxString Caption() const { return Controls().InputBox()->GetLabel(); }

    ScratchFolder data;
    RecordedOutput output;

private:
    wxString m_savedCwd;
};

TEST_F(CommandLineTest, NamedFilesAndFoldersBecomeTheSelectionAndTheirFolderTheOutputFolder)
{
    const wxString sub = data.MakeFolder("sub");
    const wxString sep = wxFileName::GetPathSeparator();
    // Relative names are completed with the starting folder and nothing
    // else: "..", "~" and "$" are parts of names, left for the system.
    ASSERT_TRUE(Start({"sub" + sep + "b.json", data / "A.json", "sub" + sep + ".." + sep + "~x$HOME.json", "--",
                       "-dash.json", sub}));
    ASSERT_FALSE(wxGetApp().m_commandLineAnswered);
    EXPECT_EQ(Paths({sub + sep + "b.json", data / "A.json", data.Path() + sep + "sub" + sep + ".." + sep + "~x$HOME.json",
                     data / "-dash.json", sub}),
              wxGetApp().m_startInputs);

    wxGetApp().SelectStartInputs(*frame);
    const wxArrayString sorted =
        Paths({data / "-dash.json", data / "A.json", sub,
               data.Path() + sep + "sub" + sep + ".." + sep + "~x$HOME.json", sub + sep + "b.json"});
    EXPECT_EQ(sorted, frame->ChosenInputs());
    // The folder is searched (it holds no weight file); the files named
    // are taken as they are named, to be reported at EXECUTE if missing.
    EXPECT_EQ("No weight files found in the folder: " + sub + "\n" + sorted[0] + "\n" + sorted[1] + "\n" +
                  sorted[3] + "\n" + sorted[4] + "\n",
              ListedInputs(*frame));
    EXPECT_EQ("Input Files: (4 selected)", Caption());
    EXPECT_EQ(sub, frame->Choices().inputFolder) << "the folder of the first name given";
    EXPECT_EQ(sub, frame->Choices().outputFolder);
    EXPECT_EQ(sub, Controls().OutputFolderText()->GetValue());
    ProcessPendingAndIdle();
    EXPECT_TRUE(Controls().Execute()->IsEnabled());

    // "Use current Input folder" gives that same folder back.
    ChangeChoices(*frame, [&](WindowChoices& choices) { choices.outputFolder = data.Path(); });
    Click(Controls().InputFolderButton());
    EXPECT_EQ(sub, frame->Choices().outputFolder);
}

TEST_F(CommandLineTest, NoArgumentsSelectNothing)
{
    ChangeChoices(*frame, [&](WindowChoices& choices) { choices.inputFolder = data.Path(); });
    ASSERT_TRUE(Start({}));
    wxGetApp().SelectStartInputs(*frame);
    EXPECT_TRUE(frame->ChosenInputs().IsEmpty());
    EXPECT_EQ("Input Files:", Caption());
    EXPECT_EQ("", frame->Choices().outputFolder);
    EXPECT_EQ(data.Path(), frame->Choices().inputFolder);
    EXPECT_EQ("", output.recorded);
}

TEST_F(CommandLineTest, HelpAndVersionAnswerAndEndWithoutAWindow)
{
    const struct
    {
        const char* argument;
        const char* shown;
    } cases[] = {{"--help", "Usage: quillory [-h] [--version] [FILE or FOLDER...]"},
                 {"-h", "show the program's version and exit"},
                 {"--version", "Quillory version " QUILLORY_VERSION "\n"}};
    for (const auto& test : cases)
    {
        output.recorded.clear();
        wxGetApp().m_commandLineAnswered = false;
        EXPECT_TRUE(Start({test.argument, data / "A.json"})) << test.argument;
        EXPECT_TRUE(wxGetApp().m_commandLineAnswered) << test.argument;
        EXPECT_NE(wxNOT_FOUND, output.recorded.Find(test.shown)) << test.argument << ": " << output.recorded;
        // The main loop is never entered: the program ends with success.
        EXPECT_EQ(0, wxGetApp().OnRun()) << test.argument;
    }
}

TEST_F(CommandLineTest, UnknownOptionEndsTheProgramWithTheUsage)
{
    EXPECT_FALSE(Start({"--include-time", data / "A.json"}));
    EXPECT_NE(wxNOT_FOUND, output.recorded.Find("Unknown long option 'include-time'")) << output.recorded;
    EXPECT_NE(wxNOT_FOUND, output.recorded.Find("Usage: quillory")) << output.recorded;
    EXPECT_TRUE(wxGetApp().m_startInputs.IsEmpty());
}
} // namespace

// The shared batch run with a stand-in converter: the order of the inputs,
// a name taken by someone else between the run's check and its write, and
// a file whose conversion throws. What the real converter writes is
// covered through quillory-cli and the window.

#include "BatchRun.h"
#include "LogRecorder.h"
#include "MemoryCatalog.h"
#include "ProgramTranslations.h"
#include "TestFiles.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <deque>
#include <memory>
#include <new>
#include <stdexcept>

namespace
{
using Choice = ExistingOutputPolicy::Choice;
using Answer = ExistingOutputPolicy::Answer;
using Outcome = WeightFileConverter::Outcome;

// Answers from a list, one per question, and notes what it was asked.
class ScriptedPolicy : public ExistingOutputPolicy
{
public:
    explicit ScriptedPolicy(std::deque<Answer> answers) : m_answers(std::move(answers)) {}

    Answer Decide(const wxString& path, bool /*severalFiles*/) override
    {
        asked.push_back(wxFileName(path).GetFullName());
        if (m_answers.empty())
        {
            ADD_FAILURE() << "unexpected question about " << path;
            return {};
        }
        const Answer answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }

    std::vector<wxString> asked;

private:
    std::deque<Answer> m_answers;
};

// Stands in for the converter, doing one scripted thing per call:
// "write" (the default) writes the output, "take" puts someone else's file
// at the output name just before the write and reports the name taken,
// "folder" does the same with a folder, and "no memory" and "throw" throw.
class ScriptedConverter
{
public:
    explicit ScriptedConverter(std::deque<std::string> script) : m_script(std::move(script)) {}

    BatchRun::Converter Function()
    {
        return [this](const BatchInput& input, const wxString& output, const ConversionOptions&, bool replace) {
            return Convert(input.path, output, replace);
        };
    }

    // "name" or "name replace" for each call, in order.
    std::vector<std::string> calls;

private:
    Outcome Convert(const wxString& input, const wxString& output, bool replace)
    {
        calls.push_back(wxFileName(output).GetFullName().utf8_string() + (replace ? " replace" : ""));
        const std::string action = m_script.empty() ? "write" : m_script.front();
        if (!m_script.empty())
            m_script.pop_front();
        if (action == "no memory")
            throw std::bad_alloc();
        if (action == "throw")
            throw std::runtime_error("something broke");
        if (action == "take" || action == "folder")
        {
            if (action == "take")
                WriteBytes(output, "someone else's");
            else
                wxFileName::Mkdir(output);
            return Outcome::OutputTaken;
        }
        // The real converter never replaces a file unless told to.
        EXPECT_TRUE(replace || !wxFileName::Exists(output)) << "asked to write over " << output;
        WriteBytes(output, "from " + wxFileName(input).GetFullName().utf8_string());
        return Outcome::Converted;
    }

    std::deque<std::string> m_script;
};

class SharedBatchRun : public testing::Test
{
protected:
    // Runs over inputs of these names (no files needed: the converter is a
    // stand-in) into the output folder; returns how many were converted.
    int Run(const std::vector<const char*>& names, ScriptedPolicy& policy, ScriptedConverter& converter)
    {
        std::vector<BatchInput> inputs;
        for (const char* name : names)
            inputs.push_back(BatchInput::FromPath(in / name));
        BatchRun run(inputs, {out.Path()}, policy);
        run.SetConverter(converter.Function());
        run.Run();
        summary = run.Summary();
        return run.Converted();
    }

    ScratchFolder in;
    ScratchFolder out;
    LogRecorder log;
    wxString summary;
};

TEST_F(SharedBatchRun, TakesTheInputsInNameOrderIgnoringCaseKeepingTheOrderOfEqualNames)
{
    ScriptedPolicy policy({});
    ScriptedConverter converter({});
    Run({"b.json", "B.json", "a2.json", "A1.json", "c.json"}, policy, converter);
#ifdef _WIN32
    // Windows names are one name in any letter case: b.csv is taken.
    const std::vector<std::string> expected = {"A1.csv", "a2.csv", "b.csv", "B(1).csv", "c.csv"};
#else
    const std::vector<std::string> expected = {"A1.csv", "a2.csv", "b.csv", "B.csv", "c.csv"};
#endif
    EXPECT_EQ(converter.calls, expected);
    EXPECT_EQ(summary, "Converted 5 out of 5 files.\n" + WrittenNote(5, out.Path()));
}

// A name that is free when the run looks is taken (by another run, say)
// before the file is written: it is settled as any existing output.
struct TakenCase
{
    const char* name;
    std::vector<const char*> inputs;
    std::vector<const char*> existing;
    std::deque<std::string> script;
    std::deque<Answer> answers;
    std::vector<std::string> calls;
    std::vector<wxString> asked;
    int converted;
};

void PrintTo(const TakenCase& takenCase, std::ostream* out)
{
    *out << takenCase.name;
}

class TakenMeanwhile : public SharedBatchRun, public testing::WithParamInterface<TakenCase>
{
};

TEST_P(TakenMeanwhile, IsSettledAsAnExistingOutput)
{
    const TakenCase& c = GetParam();
    for (const char* name : c.existing)
        WriteBytes(out / name, "old");
    ScriptedPolicy policy(c.answers);
    ScriptedConverter converter(c.script);
    EXPECT_EQ(Run(c.inputs, policy, converter), c.converted);
    EXPECT_EQ(converter.calls, c.calls);
    EXPECT_EQ(policy.asked, c.asked);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TakenMeanwhile,
    testing::Values(
        TakenCase{"KeepLeavesIt", {"a.json"}, {}, {"take"}, {{Choice::Keep}}, {"a.csv"}, {"a.csv"}, 0},
        TakenCase{"OverwriteReplacesIt", {"a.json"}, {}, {"take"}, {{Choice::Overwrite}},
                  {"a.csv", "a.csv replace"}, {"a.csv"}, 1},
        TakenCase{"RenameNumbersIt", {"a.json"}, {}, {"take"}, {{Choice::Rename}}, {"a.csv", "a(1).csv"}, {"a.csv"}, 1},
        TakenCase{"ANumberedNameTakenGivesTheNextNumber", {"a.json"}, {"a.csv"}, {"take", "take"}, {{Choice::Rename}},
                  {"a(1).csv", "a(2).csv", "a(3).csv"}, {"a.csv"}, 1},
        TakenCase{"AnAnswerForAllStandsWithoutAsking", {"a.json", "b.json"}, {"a.csv"}, {"write", "take"},
                  {{Choice::Overwrite, true}}, {"a.csv replace", "b.csv", "b.csv replace"}, {"a.csv"}, 2},
        TakenCase{"AFolderIsRefused", {"a.json"}, {}, {"folder"}, {}, {"a.csv"}, {}, 0}),
    [](const testing::TestParamInfo<TakenCase>& info) { return info.param.name; });

// An output folder that is not there fails every file alike: it is said
// once, before the run, and nothing is converted, nor the folder made.
TEST_F(SharedBatchRun, AMissingOutputFolderIsSaidOnceBeforeTheRun)
{
    for (const char* name : {"a.json", "b.json", "c.json"})
        WriteBytes(in / name, R"([{"date": "01/15/23", "weight": 80}])");
    const wxString missing = out / "gone/deeper";
    std::vector<BatchInput> inputs;
    for (const char* name : {"a.json", "b.json", "c.json"})
        inputs.push_back(BatchInput::FromPath(in / name));
    ScriptedPolicy policy({});
    BatchRun run(inputs, {missing}, policy);
    run.Run();
    EXPECT_EQ(run.Converted(), 0);
    EXPECT_EQ(run.Summary(), "Converted 0 out of 3 files.\n");
    EXPECT_EQ(log.Messages(),
              std::vector<wxString>{"Error - The output folder does not exist; no file was converted:\n" + missing});
    EXPECT_FALSE(wxFileName::DirExists(out / "gone"));
}

TEST_F(SharedBatchRun, AFileThatThrowsIsAnErrorOfThatFileAndTheRunGoesOn)
{
    ScriptedPolicy policy({});
    ScriptedConverter converter({"write", "no memory", "throw", "write"});
    Run({"a.json", "b.json", "c.json", "d.json"}, policy, converter);
    EXPECT_EQ(ListFolder(out.Path()), "a.csv\nd.csv\n");
    const std::vector<wxString> expected = {
        "Error - Not enough memory to convert this file:\n" + in / "b.json",
        "Error - This file could not be converted (something broke):\n" + in / "c.json"};
    EXPECT_EQ(log.Messages(), expected);
    // The summary names each file that failed, with its reason.
    EXPECT_EQ(summary, "Converted 2 out of 4 files.\nNot converted:\n" + in / "b.json" +
                           ": Not enough memory to convert this file\n" + in / "c.json" +
                           ": This file could not be converted (something broke)\n" + WrittenNote(2, out.Path()));
}
// The summary's reasons are the failures' own texts, not read back out of
// the messages logged: a catalog that words each message its own way,
// with the file's name first, still gives just the reason.
TEST_F(SharedBatchRun, TheSummaryGivesEachFailureItsReasonHoweverTheMessageIsWorded)
{
    WriteBytes(in / "a.json", R"({"weight": 180.5})");
    WriteBytes(in / "b.json", R"([{"date": "01/15/23", "weight": 80}])");
    const std::vector<std::pair<std::string, std::string>> reworded = {
        {"Error - The file holds an object, not a list of weigh-in records:\n%s", "%s : pas de liste de pes\xC3\xA9" "es"},
        {"The file holds an object, not a list of weigh-in records", "pas de liste"},
        {"Not converted:", "Non convertis :"},
        {"%s: %s", "%s \xE2\x80\x94 %s"},
    };
    auto* translations = new wxTranslations;
    translations->SetLoader(new MemoryCatalog(reworded));
    translations->SetLanguage("fr");
    translations->AddCatalog("quillory");
    wxTranslations::Set(translations);
    const std::unique_ptr<void, void (*)(void*)> backToEnglish(&in, [](void*) { ProgramTranslations::Use(wxString()); });

    std::vector<BatchInput> inputs = {BatchInput::FromPath(in / "a.json"), BatchInput::FromPath(in / "b.json")};
    ScriptedPolicy policy({});
    BatchRun run(inputs, {out.Path()}, policy);
    run.Run();
    EXPECT_EQ(log.Messages().front(), in / "a.json" + wxString::FromUTF8(" : pas de liste de pes\xC3\xA9" "es"));
    const wxString summary = run.Summary();
    const wxString failed = "\nNon convertis :\n" + in / "a.json" + wxString::FromUTF8(" \xE2\x80\x94 pas de liste\n");
    EXPECT_NE(summary.find(failed), wxString::npos) << summary;
}
} // namespace

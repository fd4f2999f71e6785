// End-to-end runs of quillory-cli: files written, messages, exit status.

#include "CliRun.h"
#include "QuilloryVersion.h"
#include "TestFiles.h"
#include "TestLocale.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <fstream>

#ifdef _WIN32
#include "WindowsTestSupport.h"
#endif

namespace
{
const std::string kUsageStart =
    "Usage: quillory-cli [--list] [--include-time] [--keep-time] [--weight-unit=auto|lb|kg] [--format=csv|fit]\n"
    "                   [--per=file|year] [--from=YYYY-MM-DD] [--to=YYYY-MM-DD]\n"
    "                   [--overwrite | --rename] [-o DIR] INPUT...\n";

TEST(Cli, ConvertsIntoTheFolderOfTheFirstInput)
{
    Inputs in;
    const ProgramRun run = RunCli({Utf8(in.first), Utf8(in.second)});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, Text("Converted 2 out of 2 files.\n" + WrittenNote(2, in.folder.Path())));
    EXPECT_EQ(run.err, Text(kPoundsFromBmi));
    EXPECT_EQ(ReadBytes(in.folder / "weight-2023-01-01.csv"), DataBytes("expected/date-only/weight-2023-01-01.csv"));
    EXPECT_EQ(ReadBytes(in.folder / "weight-2023-01-31.csv"), DataBytes("expected/date-only/weight-2023-01-31.csv"));
}

TEST(Cli, WritesTimesIntoTheFolderGiven)
{
    Inputs in;
    ScratchFolder out;
    const ProgramRun run = RunCli({"--include-time", "-o", Utf8(out.Path()), Utf8(in.first)});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(ReadBytes(out / "weight-2023-01-01.csv"), DataBytes("expected/with-time/weight-2023-01-01.csv"));
    EXPECT_EQ(ListFolder(out.Path()), "weight-2023-01-01.csv\n");
}

TEST(Cli, LeavesAnExistingOutputAloneUnlessAsked)
{
    Inputs in;
    const wxString output = in.folder / "weight-2023-01-01.csv";
    WriteBytes(output, "old");

    const ProgramRun kept = RunCli({Utf8(in.first)});
    EXPECT_EQ(kept.exitCode, 1);
    EXPECT_EQ(kept.out, Text("Converted 0 out of 1 files.\n1 existing output file was kept as it was.\n"));
    EXPECT_EQ(kept.err, Text(kPoundsFromBmi + "File already exists, left unchanged (use --overwrite or --rename):\n" +
                             Utf8(output) + "\n"));
    EXPECT_EQ(ReadBytes(output), "old");

    const ProgramRun renamed = RunCli({"--rename", Utf8(in.first)});
    EXPECT_EQ(renamed.exitCode, 0);
    EXPECT_EQ(ReadBytes(output), "old");
    EXPECT_EQ(ReadBytes(in.folder / "weight-2023-01-01(1).csv"), DataBytes("expected/date-only/weight-2023-01-01.csv"));

    const ProgramRun replaced = RunCli({"--overwrite", Utf8(in.first)});
    EXPECT_EQ(replaced.exitCode, 0);
    EXPECT_EQ(ReadBytes(output), DataBytes("expected/date-only/weight-2023-01-01.csv"));
}

TEST(Cli, ReportsEachFailedFileAndGoesOn)
{
    Inputs in;
    const wxString missing = in.folder / "missing.json";
    const wxString object = in.folder / "object.json";
    WriteBytes(object, "{}");
    // Converted, with a warning about the record left out.
    const wxString partial = in.folder / "partial.json";
    WriteBytes(partial, R"([{"date": "01/15/23", "weight": 80}, {"date": "01/16/23", "weight": null}])");
    const ProgramRun run = RunCli({Utf8(missing), Utf8(object), Utf8(partial), Utf8(in.first)});
    EXPECT_EQ(run.exitCode, 1);
    // The summary names each file that failed, with why in a few words.
    EXPECT_EQ(run.out, Text("Converted 2 out of 4 files.\nNot converted:\n" + Utf8(missing) +
                            ": Failed to load JSON file\n" + Utf8(object) +
                            ": The file holds an object, not a list of weigh-in records\n" +
                            WrittenNote(2, in.folder.Path())));
    EXPECT_EQ(run.err, Text(kPoundsFromBmi + "Error - File not found:\n" + Utf8(missing) + "\nFailed to load JSON file:\n" + Utf8(missing) +
                            "\nError - The file holds an object, not a list of weigh-in records:\n" + Utf8(object) +
                            "\n" + Utf8(partial) + ": 1 record skipped (no weight).\n"));
    EXPECT_TRUE(FileExists(in.folder / "partial.csv"));
    EXPECT_TRUE(FileExists(in.folder / "weight-2023-01-01.csv"));
}

TEST(Cli, AnswersUsageErrorsWithStatusTwo)
{
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{}, "No input file given.\n"},
        {{"--bogus", "x.json"}, "Unknown long option 'bogus'\n"},
        {{"-o"}, "Option 'o' requires a value.\n"},
        {{"--overwrite", "--rename", "x.json"}, "The options --overwrite and --rename cannot be used together.\n"},
        {{"--weight-unit=st", "x.json"}, "Unknown value for --weight-unit: 'st' (use one of: auto, lb, kg).\n"},
        {{"--weight-unit=LB", "x.json"}, "Unknown value for --weight-unit: 'LB' (use one of: auto, lb, kg).\n"},
        {{"--format=pdf", "x.json"}, "Unknown value for --format: 'pdf' (use one of: csv, fit).\n"},
        {{"--format", "x.json"}, "Unknown value for --format: 'x.json' (use one of: csv, fit).\n"},
    };
    for (const auto& [arguments, error] : cases)
    {
        const ProgramRun run = RunCli(arguments);
        EXPECT_EQ(run.exitCode, 2) << error;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, Text(error + kUsageStart + "Try 'quillory-cli --help' for more information.\n"));
    }
}

TEST(Cli, PrintsHelpAndVersion)
{
    const ProgramRun help = RunCli({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"Usage: quillory-cli", "--list", "--include-time", "--keep-time", "--weight-unit=<str>",
                               "--per=<str>", "--from=<str>", "--to=<str>", "--format=<str>", "--overwrite",
                               "--rename", "-o, --output"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    const ProgramRun version = RunCli({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, Text("Quillory version " QUILLORY_VERSION "\n"));
}

// A FIT file of the same name in place of each CSV file, with the same
// run around it; weights whose BMI gives a height no adult has in the unit
// chosen are converted, with one warning for the run counting the files
// that look like the other unit; a CSV run ends saying which unit to
// choose at the import.
TEST(Cli, TheUnitAndTheFormatChosen)
{
    Inputs in;
    ScratchFolder out;
    const ProgramRun fit = RunCli({"--format=fit", "--weight-unit=kg", "-o", Utf8(out.Path()), Utf8(in.first)});
    EXPECT_EQ(fit.exitCode, 0) << fit.err;
    EXPECT_EQ(fit.out, Text("Converted 1 out of 1 files.\n" + WrittenNote(1, out.Path(), "")));
    EXPECT_EQ(fit.err, Text("Weights read as kilograms (as chosen).\nThe weights of 1 file look like pounds (in "
                            "kilograms, weight and BMI give heights no adult has); they were read as kilograms all "
                            "the same.\n"));
    EXPECT_EQ(ListFolder(out.Path()), "weight-2023-01-01.fit\n");
    const std::string bytes = ReadBytes(out / "weight-2023-01-01.fit");
    ASSERT_GT(bytes.size(), 16u);
    EXPECT_EQ(bytes.substr(8, 4), ".FIT");

    const ProgramRun kept = RunCli({"--format=fit", "-o", Utf8(out.Path()), Utf8(in.first)});
    EXPECT_EQ(kept.exitCode, 1);
    EXPECT_EQ(ReadBytes(out / "weight-2023-01-01.fit"), bytes);

    const ProgramRun kilograms = RunCli({"--weight-unit=kg", "-o", Utf8(out.Path()), Utf8(in.first)});
    EXPECT_EQ(kilograms.out, Text("Converted 1 out of 1 files.\n" +
                                  WrittenNote(1, out.Path(), "In Garmin Connect's import dialog, choose kilograms (kg) "
                                                             "as the weight unit.\n")));
    EXPECT_EQ(ReadBytes(out / "weight-2023-01-01.csv"), DataBytes(kFirstExpected));
}

TEST(Cli, KeepsTheInputModificationTime)
{
    Inputs in;
    const FileTime inputTime = {1588682096, kFineNanoseconds};
    ASSERT_TRUE(SetFileTimes(in.first, {1500000000, 0}, inputTime));
    ASSERT_EQ(RunCli({"--keep-time", Utf8(in.first)}).exitCode, 0);
    const wxString output = in.folder / "weight-2023-01-01.csv";
    EXPECT_TRUE(ModificationTimeOf(output) == inputTime);
    EXPECT_NE(AccessTimeOf(output).seconds, 1588682096);
}

#ifdef _WIN32
// Windows hands programs their command line in UTF-16: names in any script
// arrive whole, whatever the system's ANSI code page. Messages name them
// in UTF-8.
TEST(Cli, HandlesNamesOutsideTheAnsiCodePage)
{
    ScratchFolder scratch;
    const wxString folder = scratch.MakeFolder(wxString::FromUTF8("Dätä Ωmega"));
    const wxString input = folder + "\\" + wxString::FromUTF8("wéight-ä-Ω-日本.json");
    const wxString missing = folder + "\\" + wxString::FromUTF8("fehlt-ö-Ω.json");
    WriteBytes(input, DataBytes("fitbit-export/weight-2023-01-01.json"));

    const ProgramRun run = RunCli({Utf8(input), Utf8(missing)});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, Text("Converted 1 out of 2 files.\nNot converted:\n" + Utf8(missing) + ": Failed to load JSON file\n" +
                            WrittenNote(1, folder)));
    EXPECT_EQ(run.err, Text(kPoundsFromBmi + "Error - File not found:\n" + Utf8(missing) + "\nFailed to load JSON file:\n" +
                            Utf8(missing) + "\n"));
    EXPECT_EQ(ReadBytes(folder + "\\" + wxString::FromUTF8("wéight-ä-Ω-日本.csv")),
              DataBytes("expected/date-only/weight-2023-01-01.csv"));
}

// Windows shells hand patterns on unexpanded; the converter expands a
// pattern in a file name itself, as a Unix shell would.
TEST(Cli, ExpandsPatternsInFileNames)
{
    Inputs in;
    WriteBytes(in.folder / "weight-notes.txt", "not an export");
    in.folder.MakeFolder("out");
    const ProgramRun run = RunCli({"-o", Utf8(in.folder / "out"), Utf8(in.folder / "WEIGHT-2023-*.json"),
                                   Utf8(in.folder / "missing-*.json")});
    const std::string missing = Utf8(in.folder / "missing-*.json");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, Text("Converted 2 out of 3 files.\nNot converted:\n" + missing + ": Failed to load JSON file\n" +
                            WrittenNote(2, in.folder / "out")));
    EXPECT_EQ(run.err, Text(kPoundsFromBmi + "Error - File not found:\n" + missing + "\nFailed to load JSON file:\n" + missing + "\n"));
    EXPECT_EQ(ListFolder(in.folder / "out"), "weight-2023-01-01.csv\nweight-2023-01-31.csv\n");
}

// A weigh-in in a daylight-saving gap of the converter's time zone, given
// in the form Windows' C library reads. (The converter's numbers cannot be
// put under another locale from outside on Windows: its C library starts
// in the C locale whatever the environment says.)
TEST(Cli, WritesExactWallClockTimesInADaylightSavingGap)
{
    std::string gap;
    {
        ScopedTimeZone zone("EST5EDT");
        gap = FindSpringForwardGap(2023); // "MM/DD/YYYY HH:30:00"
    }
    ASSERT_FALSE(gap.empty());
    ScratchFolder folder;
    WriteBytes(folder / "gap.json", "[{\"date\": \"" + gap.substr(0, 10) + "\", \"time\": \"" + gap.substr(11) +
                                        "\", \"weight\": 180.4, \"fat\": 21.55}]");
    const ProgramRun run = RunCli({"--include-time", Utf8(folder / "gap.json")}, {"TZ=EST5EDT"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string moment = gap.substr(6, 4) + "-" + gap.substr(0, 2) + "-" + gap.substr(3, 2) + " " + gap.substr(11);
    EXPECT_EQ(ReadBytes(folder / "gap.csv"), CsvBytes({(moment + ",180.40,0.00,21.55").c_str()}));
}
#else
// File names are bytes: UTF-8 ones, and one that is not UTF-8 at all.
TEST(Cli, HandlesNonAsciiNamesUnderEveryLocale)
{
    const std::string locpath = ProvideLocale("de_DE.UTF-8");
    // The messages in the locale's language, the names as they are.
    struct Case
    {
        std::vector<std::string> environment;
        // The summary's count, the file not converted (its name between
        // the two), what it says after it of the files written (the
        // folder's name follows its first line), and the messages.
        std::string summary, notConverted, why, written, rest, unit, notFound, notLoaded;
    };
    const std::string englishRest = kPoundsNote + "Import them on Garmin Connect's Import Data page:\n"
                                                   "https://connect.garmin.com/modern/import-data\n";
    const Case english = {{},
                          "Converted 2 out of 3 files.\n",
                          "Not converted:\n",
                          ": Failed to load JSON file\n",
                          "2 files written to:\n",
                          englishRest,
                          kPoundsFromBmi,
                          "Error - File not found:\n",
                          "Failed to load JSON file:\n"};
    std::vector<Case> cases(4, english);
    cases[1].environment = {"LANG=C"};
    cases[2].environment = {"LC_ALL=POSIX"};
    cases[3].environment = {"LANG=C.UTF-8"};
    cases.push_back({{"LC_ALL=de_DE.UTF-8", "LOCPATH=" + locpath},
                     "2 von 3 Dateien umgewandelt.\n",
                     "Nicht umgewandelt:\n",
                     ": Die JSON-Datei konnte nicht geladen werden\n",
                     "2 Dateien geschrieben nach:\n",
                     "Wählen Sie im Importdialog von Garmin Connect Pfund (lb) als Gewichtseinheit.\n"
                     "Importieren Sie sie auf der Seite „Daten importieren“ von Garmin Connect:\n"
                     "https://connect.garmin.com/modern/import-data\n",
                     "Gewichte als Pfund gelesen (aus ihrem BMI ermittelt).\n",
                     "Fehler – Datei nicht gefunden:\n",
                     "Die JSON-Datei konnte nicht geladen werden:\n"});
    for (const Case& c : cases)
    {
        const std::vector<std::string>& environment = c.environment;
        ScratchFolder scratch;
        const std::string folder = Utf8(scratch.Path()) + "/Dätä Ωmega";
        const std::string utf8Input = folder + "/wéight-ä.json";
        const std::string latin1Input = folder + "/gewicht-\xE4.json";
        const std::string missing = folder + "/fehlt-ö.json";
        ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
        WriteBytes(wxString::FromUTF8(utf8Input), DataBytes("fitbit-export/weight-2023-01-01.json"));
        std::FILE* raw = std::fopen(latin1Input.c_str(), "wb");
        ASSERT_NE(raw, nullptr);
        std::fputs("[]", raw);
        std::fclose(raw);

        const ProgramRun run = RunCli({utf8Input, latin1Input, missing}, environment);
        const std::string where = environment.empty() ? "no locale variables" : environment[0];
        EXPECT_EQ(run.exitCode, 1) << where;
        EXPECT_EQ(run.out, c.summary + c.notConverted + missing + c.why + c.written + folder + "\n" + c.rest) << where;
        EXPECT_EQ(run.err, c.unit + c.notFound + missing + "\n" + c.notLoaded + missing + "\n") << where;
        std::ifstream utf8Output(folder + "/wéight-ä.csv", std::ios::binary);
        std::ifstream latin1Output(folder + "/gewicht-\xE4.csv", std::ios::binary);
        EXPECT_TRUE(utf8Output.good()) << where;
        EXPECT_TRUE(latin1Output.good()) << where;
    }
}

// German number formats and a New York daylight-saving gap in force at once.
TEST(Cli, WritesFullStopsAndExactWallClockTimes)
{
    const std::string locpath = ProvideLocale("de_DE.UTF-8");
    ScratchFolder folder;
    WriteBytes(folder / "gap.json", R"([{"date": "03/12/23", "time": "02:30:00", "weight": 180.4, "fat": 21.55}])");
    const ProgramRun run = RunCli({"--include-time", Utf8(folder / "gap.json")},
                                  {"LC_ALL=de_DE.UTF-8", "LOCPATH=" + locpath, "TZ=America/New_York"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadBytes(folder / "gap.csv"), CsvBytes({"2023-03-12 02:30:00,180.40,0.00,21.55"}));
}

// What the window remembers (another output folder, both options) changes
// nothing for quillory-cli, and it writes nothing there.
TEST(Cli, ReadsNoneOfTheWindowsSettings)
{
    Inputs in;
    ScratchFolder home;
    const wxString elsewhere = home.MakeFolder("elsewhere");
    home.MakeFolder(".config/quillory");
    const std::string settings =
        "[Folders]\nOutput=" + Utf8(elsewhere) + "\n[Options]\nIncludeTime=1\nKeepFileTime=1\n";
    WriteBytes(home / ".config/quillory/quillory.conf", settings);
    const ProgramRun run =
        RunCli({Utf8(in.first)}, {"HOME=" + Utf8(home.Path()), "XDG_CONFIG_HOME=" + Utf8(home / ".config")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadBytes(in.folder / "weight-2023-01-01.csv"), DataBytes(kFirstExpected)) << "dates only, beside the input";
    EXPECT_EQ(ListFolder(elsewhere), "");
    EXPECT_EQ(ReadBytes(home / ".config/quillory/quillory.conf"), settings);
    EXPECT_EQ(ListFolder(home / ".config/quillory"), "quillory.conf\n");
}
#endif

// An existing output that cannot be written (read-only, or held by another
// program): only OVERWRITE needs to write it. RENAME writes a numbered file
// beside it and the default keeps it, as for any existing file.
struct UnwritableOutputCase
{
    const char* option; // empty: none, the existing output is kept
    int exitCode;
    const char* message; // before the output's path; empty: none
    const char* listing; // the input folder afterwards
};
const UnwritableOutputCase kUnwritableOutputCases[] = {
    {"--overwrite", 1, "Error - File is in use, or you do not have write permission:\n",
     "weight-2023-01-01.csv\nweight-2023-01-01.json\nweight-2023-01-31.json\n"},
    {"--rename", 0, "",
     "weight-2023-01-01(1).csv\nweight-2023-01-01.csv\nweight-2023-01-01.json\nweight-2023-01-31.json\n"},
    {"", 1, "File already exists, left unchanged (use --overwrite or --rename):\n",
     "weight-2023-01-01.csv\nweight-2023-01-01.json\nweight-2023-01-31.json\n"},
};

// Checks one run of the table against the unwritable `output` holding
// `before`.
void ExpectUnwritableOutcome(const UnwritableOutputCase& c, const ProgramRun& run, const Inputs& in,
                             const wxString& output, const std::string& before)
{
    EXPECT_EQ(run.exitCode, c.exitCode) << c.option;
    // The unit decided comes first.
    const std::string unit = Text(kPoundsFromBmi);
    ASSERT_EQ(run.err.substr(0, unit.size()), unit) << c.option << "\n" << run.err;
    const std::string err = run.err.substr(unit.size());
    const std::string message = *c.message ? Text(c.message + Utf8(output) + "\n") : std::string();
    EXPECT_EQ(err.substr(0, message.size()), message) << c.option << "\n" << run.err;
    if (!*c.message)
        EXPECT_EQ(err, "") << c.option;
    EXPECT_EQ(ReadBytes(output), before) << c.option;
    EXPECT_EQ(ListFolder(in.folder.Path()), c.listing) << c.option;
    if (c.exitCode == 0)
        EXPECT_EQ(ReadBytes(in.folder / "weight-2023-01-01(1).csv"), DataBytes("expected/date-only/weight-2023-01-01.csv"))
            << c.option;
}

std::vector<std::string> UnwritableOutputArguments(const UnwritableOutputCase& c, const Inputs& in)
{
    if (!*c.option)
        return {Utf8(in.first)};
    return {c.option, Utf8(in.first)};
}

#ifdef _WIN32
// Another program has the output open, letting others write it but not
// replace it: the new file is written and cannot take its place.
TEST(Cli, AFailedReplaceKeepsTheExistingOutput)
{
    Inputs in;
    const wxString output = in.folder / "weight-2023-01-01.csv";
    WriteBytes(output, "the previous conversion");
    HeldFile held(output, FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_TRUE(held.IsOpen());
    const ProgramRun run = RunCli({"--overwrite", Utf8(in.first)});
    held.Release();
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, Text("Converted 0 out of 1 files.\nNot converted:\n" + Utf8(in.first) +
                            ": The CSV file could not be saved\n"));
    // The unit the run decided, then the system's reason, in the system's
    // words (its code differs between Windows and Wine).
    const std::string unitLine = Text("Weights read as pounds (worked out from their BMI).\n");
    ASSERT_EQ(run.err.rfind(unitLine, 0), 0u) << run.err;
    EXPECT_EQ(run.err.find("can't create file '" + Utf8(output) + "' (error "), unitLine.size()) << run.err;
    const std::string ending =
        Text("Error Writing to File:\n" + Utf8(output) + "\nError saving CSV file:\n" + Utf8(output) + "\n");
    ASSERT_GE(run.err.size(), ending.size());
    EXPECT_EQ(run.err.substr(run.err.size() - ending.size()), ending) << run.err;
    EXPECT_EQ(ReadBytes(output), "the previous conversion");
    EXPECT_EQ(ListFolder(in.folder.Path()), "weight-2023-01-01.csv\nweight-2023-01-01.json\nweight-2023-01-31.json\n");
}

TEST(Cli, OverwriteChecksThatTheOutputMayBeWritten)
{
    Inputs in;
    QUILLORY_SKIP_UNLESS_READ_ONLY_HONOURED(in.folder.Path());
    const wxString output = in.folder / "weight-2023-01-01.csv";
    WriteBytes(output, "read-only");
    SetFileAttributesW(output.wc_str(), FILE_ATTRIBUTE_READONLY);
    const ProgramRun run = RunCli({"--overwrite", Utf8(in.first)});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, Text("Error - File is in use, or you do not have write permission:\n" + Utf8(output) + "\n\n"));
    EXPECT_EQ(ReadBytes(output), "read-only");
}

// Last run's CSV file still open in a spreadsheet that lets nobody write it.
TEST(Cli, OnlyOverwriteNeedsTheHeldOutputWritable)
{
    for (const UnwritableOutputCase& c : kUnwritableOutputCases)
    {
        Inputs in;
        const wxString output = in.folder / "weight-2023-01-01.csv";
        WriteBytes(output, "in use");
        HeldFile held(output, FILE_SHARE_READ);
        ASSERT_TRUE(held.IsOpen());
        const ProgramRun run = RunCli(UnwritableOutputArguments(c, in));
        held.Release();
        ExpectUnwritableOutcome(c, run, in, output, "in use");
    }
}
#else
TEST(Cli, AFailedWriteKeepsTheExistingOutput)
{
    Inputs in;
    const wxString output = in.folder / "weight-2023-01-01.csv";
    WriteBytes(output, "the previous conversion");
    ChildLimits limits;
    limits.fileSizeLimit = 200;
    const ProgramRun run = RunCli({"--overwrite", Utf8(in.first)}, {}, limits);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "Converted 0 out of 1 files.\nNot converted:\n" + Utf8(in.first) +
                           ": The CSV file could not be saved\n");
    const std::string ending = "Error Writing to File:\n" + Utf8(output) + "\nError saving CSV file:\n" + Utf8(output) + "\n";
    ASSERT_GE(run.err.size(), ending.size());
    EXPECT_EQ(run.err.substr(run.err.size() - ending.size()), ending) << run.err;
    EXPECT_EQ(ReadBytes(output), "the previous conversion");
    EXPECT_EQ(ListFolder(in.folder.Path()), "weight-2023-01-01.csv\nweight-2023-01-01.json\nweight-2023-01-31.json\n");
}

// A read-only output, the run made by a user other than root (who may
// write anything).
TEST(Cli, OnlyOverwriteNeedsTheReadOnlyOutputWritable)
{
    for (const UnwritableOutputCase& c : kUnwritableOutputCases)
    {
        Inputs in;
        chmod(in.folder.Path().fn_str(), 0777);
        const wxString output = in.folder / "weight-2023-01-01.csv";
        WriteBytes(output, "read-only");
        chmod(output.fn_str(), 0444);
        ChildLimits limits;
        limits.unprivileged = true;
        const ProgramRun run = RunCli(UnwritableOutputArguments(c, in), {}, limits);
        ExpectUnwritableOutcome(c, run, in, output, "read-only");
    }
}
#endif
} // namespace

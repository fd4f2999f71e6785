// ExportDiscovery: the weight files among files, folders and zip archives
// given in any mix, where each came from, and what each folder or archive
// held.

#include "ChildProcess.h"
#include "CsvWeighInFormat.h"
#include "ExportDiscovery.h"
#include "LogRecorder.h"
#include "orvwxJSON.h"
#include "TestFiles.h"
#include "WeighInFileWriter.h"
#include "WeightRecordStream.h"
#include "ZipTestFiles.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace
{
const std::string kWeightCsv = "timestamp,weight grams,data source\n2026-05-27T05:33:27Z,81646.6,Google Fit\n";
const std::string kBodyFatCsv = "timestamp,body fat percentage,data source\n";
const std::string kNbsp = "\xC2\xA0";

struct Found
{
    std::vector<wxString> weightFiles; // display names
    std::vector<wxString> bodyFatFiles;
    std::vector<wxString> containers;
    std::vector<wxString> messages;
    int notRead = 0;
};

Found Discover(const std::vector<wxString>& inputs)
{
    LogRecorder log;
    ExportDiscovery discovery;
    for (const wxString& input : inputs)
        discovery.Add(input);
    Found found;
    for (const ExportFile& file : discovery.WeightFiles())
        found.weightFiles.push_back(file.DisplayName());
    for (const ExportFile& file : discovery.BodyFatFiles())
        found.bodyFatFiles.push_back(file.DisplayName());
    for (const ExportDiscovery::ContainerCount& container : discovery.Containers())
        found.containers.push_back(container.Describe());
    found.messages = log.Messages();
    found.notRead = discovery.NotRead();
    return found;
}

wxString Utf8(const std::string& text)
{
    return wxString::FromUTF8(text);
}

// The lines a Fitbit file converts to, read from wherever it is.
std::string ConvertedBytes(const ExportFile& file, const wxString& output)
{
    const std::unique_ptr<wxInputStream> stream = file.Open();
    CsvWeighInFormat csv(false);
    WeightRecordStream records(ConversionOptions{}, csv);
    if (!stream || !orvJSON::ParseJSONFromFile(*stream, records) ||
        WeighInFileWriter(csv).Save(output, records.Lines(), true) != AtomicFileWriter::Result::Done)
        return "(not converted)";
    return ReadBytes(output);
}

// The layouts of the account archive and of Takeout, unpacked and zipped,
// with a file chosen by itself: every weight file once, in the order given,
// and by path within a folder or archive.
TEST(ExportDiscovery, FindsWeightFilesInFoldersArchivesAndFiles)
{
    ScratchFolder in;
    const std::string json = DataBytes("fitbit-export/weight-2023-01-01.json");
    in.MakeFolder("Name/user-site-export");
    in.MakeFolder("Name/Personal & Account");
    WriteBytes(in / "Name/user-site-export/weight-2022-12-02.json", json);
    WriteBytes(in / "Name/user-site-export/weight-2022-12-02.txt", json);
    WriteBytes(in / "Name/user-site-export/steps-2022-12-02.json", json);
    WriteBytes(in / "Name/Personal & Account/weight-2023-01-01.json", json);
    const wxString health = Utf8("Takeout/Google" + kNbsp + "Health/Physical Activity_GoogleData");
    in.MakeFolder(health);
    WriteBytes(in / (health + "/weight_2026-05-27.csv"), kWeightCsv);
    WriteBytes(in / (health + "/weight_2026-05-28.csv"), "timestamp,weight kilograms,data source\n");
    WriteBytes(in / (health + "/steps_2026-05-27.csv"), "timestamp,steps,data source\n");
    WriteBytes(in / (health + "/body_fat_2026-05-27.csv"), kBodyFatCsv);
    WriteBytes(in / "takeout-001.zip",
               ZipBytes({{"Takeout/Fitbit/Global Export Data/weight-2023-01-31.json",
                          DataBytes("fitbit-export/weight-2023-01-31.json")},
                         {"Takeout/Fitbit/Global Export Data/weight-2023-01-01.json", json},
                         {"Takeout/Fitbit/Global Export Data/sleep-2023-01-01.json", "[]"},
                         {"Takeout/Google" + kNbsp + "Health/Physical Activity_GoogleData/weight_2026-05-27.csv",
                          kWeightCsv},
                         {"Takeout/Google" + kNbsp + "Health/Physical Activity_GoogleData/body_fat_2026-05-27.csv",
                          kBodyFatCsv}}));
    WriteBytes(in / "my weights.json", json);
    WriteBytes(in / "empty.zip", ZipBytes({{"readme.txt", "nothing here"}}));

    const Found found = Discover({in / "my weights.json", in / "Name", in / "Takeout", in / "takeout-001.zip",
                                  in / "empty.zip", in.MakeFolder("nothing")});
    const std::vector<wxString> weightFiles = {
        in / "my weights.json",
        in / "Name/Personal & Account/weight-2023-01-01.json",
        in / "Name/user-site-export/weight-2022-12-02.json",
        in / (health + "/weight_2026-05-27.csv"),
        "takeout-001.zip: Takeout/Fitbit/Global Export Data/weight-2023-01-01.json",
        "takeout-001.zip: Takeout/Fitbit/Global Export Data/weight-2023-01-31.json",
        Utf8("takeout-001.zip: Takeout/Google" + kNbsp + "Health/Physical Activity_GoogleData/weight_2026-05-27.csv"),
    };
    EXPECT_EQ(found.weightFiles, weightFiles);
    EXPECT_EQ(found.bodyFatFiles,
              std::vector<wxString>({in / (health + "/body_fat_2026-05-27.csv"),
                                     Utf8("takeout-001.zip: Takeout/Google" + kNbsp +
                                          "Health/Physical Activity_GoogleData/body_fat_2026-05-27.csv")}));
    const std::vector<wxString> containers = {
        "Found 2 Fitbit weight files (JSON) in the folder:\n" + in / "Name",
        "Found 1 Google Health weight file (CSV) in the folder:\n" + in / "Takeout",
        "Found 2 Fitbit weight files (JSON) and 1 Google Health weight file (CSV) in the zip archive:\n" +
            in / "takeout-001.zip",
        "No weight files found in the zip archive:\n" + in / "empty.zip",
        "No weight files found in the folder:\n" + in / "nothing",
    };
    EXPECT_EQ(found.containers, containers);
    EXPECT_EQ(found.messages,
              std::vector<wxString>({"Not a Google Health weight file (its first line is not \"timestamp,weight "
                                     "grams,data source\"):\n" +
                                     in / (health + "/weight_2026-05-28.csv")}));
}

// A weight file read from an archive converts to the very bytes it gives
// from disk.
TEST(ExportDiscovery, ArchiveEntriesConvertAsTheFilesDo)
{
    ScratchFolder in;
    WriteBytes(in / "export.zip", ZipBytes({{"a/weight-2023-01-01.json", DataBytes("fitbit-export/weight-2023-01-01.json")},
                                           {"b/weight-2023-01-31.json", DataBytes("fitbit-export/weight-2023-01-31.json"),
                                            true}}));
    ExportDiscovery discovery;
    discovery.Add(in / "export.zip");
    ASSERT_EQ(discovery.WeightFiles().size(), 2u);
    for (const ExportFile& file : discovery.WeightFiles())
    {
        LogRecorder log;
        EXPECT_EQ(file.GetKind(), ExportFile::Kind::FitbitWeightJson);
        EXPECT_EQ(file.Container(), in / "export.zip");
        EXPECT_EQ(ConvertedBytes(file, in / "out.csv"),
                  DataBytes("expected/date-only/" + file.BaseName().BeforeLast('.') + ".csv"))
            << file.DisplayName();
        EXPECT_TRUE(log.Messages().empty());
    }
}

// Only the base name of an entry names the output, whatever folders,
// "..", or separators of another system the entry's name holds; a Google
// Health file's output can never take its own name. A name that only ends
// as an export file's does not count.
TEST(ExportDiscovery, OutputsAreNamedByBaseNameOnly)
{
    ScratchFolder in;
    WriteBytes(in / "evil.zip", ZipBytes({{"../../weight-2023-01-01.json", "[]"},
                                         {"..\\..\\weight-2023-01-02.json", "[]"},
                                         {"/tmp/weight-2023-01-03.json", "[]"},
                                         {"x/../../weight_2023-01-04.csv", kWeightCsv},
                                         {"a\\weight.csv", kWeightCsv},
                                         {"a/notweight-2023-01-05.json", "[]"},
                                         {"a/b.weight_2023-01-06.csv", kWeightCsv},
                                         {"a/weight-2023-01-07.json.txt", "[]"},
                                         {"a/weight-2023-01-08.json/", ""}}));
    ExportDiscovery discovery;
    discovery.Add(in / "evil.zip");
    const wxString out = in.MakeFolder("out");
    std::vector<wxString> outputs;
    for (const ExportFile& file : discovery.WeightFiles())
        outputs.push_back(file.OutputFileName(wxFileName::DirName(out)).GetFullPath());
    EXPECT_EQ(outputs, std::vector<wxString>({in / "out/weight-2023-01-01.csv", in / "out/weight-2023-01-02.csv",
                                              in / "out/weight-garmin.csv", in / "out/weight-2023-01-03.csv",
                                              in / "out/weight_2023-01-04-garmin.csv"}));
}

// A file chosen by itself is named by what follows its path's last
// separator; on Windows a drive's colon ends a path's folder part too
// ("C:w.json" is w.json in drive C's current folder), and a colon left in
// the output's name would make it a hidden stream of another file.
TEST(ExportDiscovery, AFileChosenByItselfIsNamedByItsBaseName)
{
    ScratchFolder out;
    const auto outputOf = [&](const wxString& path) {
        return ExportFile::OnDisk(ExportFile::Kind::FitbitWeightJson, path, wxEmptyString)
            .OutputFileName(wxFileName::DirName(out.Path()))
            .GetFullName();
    };
    EXPECT_EQ(outputOf(out / "a/weight-2023-01-01.json"), "weight-2023-01-01.csv");
    EXPECT_EQ(outputOf("weight.json"), "weight.csv");
#ifdef _WIN32
    EXPECT_EQ(outputOf("C:weight.json"), "weight.csv");
    EXPECT_EQ(outputOf("C:/a/weight.json"), "weight.csv");
#else
    EXPECT_EQ(outputOf("C:weight.json"), "C:weight.csv");
#endif
}

// A file reached twice, through a folder and by itself or as the same
// archive given twice, is listed and counted once.
TEST(ExportDiscovery, ListsAFileReachedTwiceOnce)
{
    ScratchFolder in;
    in.MakeFolder("export/sub");
    WriteBytes(in / "export/weight-2023-01-01.json", "[]");
    WriteBytes(in / "export/sub/takeout.zip", ZipBytes({{"weight-2023-01-02.json", "[]"}}));
    const Found found = Discover({in / "export/weight-2023-01-01.json", in / "export", in / "export/sub/../",
                                  in / "export/sub/takeout.zip", in / "export/./weight-2023-01-01.json"});
    EXPECT_EQ(found.weightFiles,
              std::vector<wxString>({in / "export/weight-2023-01-01.json", "takeout.zip: weight-2023-01-02.json"}));
    EXPECT_EQ(found.containers.size(), 2u);
    EXPECT_TRUE(found.messages.empty());
}

#ifndef _WIN32
// Links to folders are followed, but a folder is searched once however
// many ways lead to it, so that a link to a folder above cannot loop.
TEST(ExportDiscovery, FollowsFolderLinksWithoutLooping)
{
    ScratchFolder in;
    in.MakeFolder("export/deep/deeper");
    in.MakeFolder("elsewhere");
    WriteBytes(in / "export/deep/deeper/weight-2023-01-01.json", "[]");
    WriteBytes(in / "elsewhere/weight-2023-01-02.json", "[]");
    ASSERT_EQ(symlink("../..", (in / "export/deep/deeper/up").fn_str()), 0);
    ASSERT_EQ(symlink("../elsewhere", (in / "export/there").fn_str()), 0);
    ASSERT_EQ(symlink("../../elsewhere", (in / "export/deep/there-too").fn_str()), 0);
    ASSERT_EQ(symlink("missing", (in / "export/weight-2023-01-03.json").fn_str()), 0);
    const Found found = Discover({in / "export"});
    ASSERT_EQ(found.weightFiles.size(), 3u);
    EXPECT_EQ(found.weightFiles[0], in / "export/deep/deeper/weight-2023-01-01.json");
    EXPECT_TRUE(found.weightFiles[1].EndsWith("/weight-2023-01-02.json")) << found.weightFiles[1];
    EXPECT_EQ(found.weightFiles[2], in / "export/weight-2023-01-03.json");
    EXPECT_TRUE(found.messages.empty());
}

// "link/../name" is the name beside the folder the link leads to, as the
// system resolves it, not the one beside the link: two files, both listed.
TEST(ExportDiscovery, TellsFilesApartAsTheSystemResolvesTheirPaths)
{
    ScratchFolder in;
    in.MakeFolder("real/sub");
    WriteBytes(in / "real/weight-2023-01-01.json", "[]");
    WriteBytes(in / "weight-2023-01-01.json", "[]");
    ASSERT_EQ(symlink("real/sub", (in / "lnk").fn_str()), 0);
    const Found found = Discover({in / "lnk/../weight-2023-01-01.json", in / "weight-2023-01-01.json"});
    EXPECT_EQ(found.weightFiles,
              std::vector<wxString>({in / "lnk/../weight-2023-01-01.json", in / "weight-2023-01-01.json"}));
}

// A pipe named like a Google Health file or a zip archive is reported as
// what it is and never opened, as any input is (in a child with a time
// limit: opening a pipe to read would wait for a writer).
TEST(ExportDiscovery, ReportsAPipeNamedLikeAnExportAndNeverOpensIt)
{
    ScratchFolder in;
    for (const char* name : {"weight_2023-01-01.csv", "takeout.zip"})
    {
        const wxString pipe = in / name;
        ASSERT_TRUE(MakeSpecialFile(pipe, 'p'));
        ChildLimits limits;
        limits.timeLimitSeconds = 20;
        const std::string outcome = RunInChild(
            [&] {
                const Found found = Discover({pipe});
                std::string messages;
                for (const wxString& message : found.messages)
                    messages += "|" + message.utf8_string();
                return std::to_string(found.weightFiles.size()) + messages;
            },
            limits);
        EXPECT_EQ(outcome, "0|Error - This is a pipe (FIFO), not a file:\n" + pipe.utf8_string()) << name;
    }
}

// A folder that cannot be searched is reported and passed over; the rest
// of the search goes on.
TEST(ExportDiscovery, ReportsFoldersItCannotSearch)
{
    ScratchFolder in;
    in.MakeFolder("export/closed");
    in.MakeFolder("export/open");
    WriteBytes(in / "export/closed/weight-2023-01-01.json", "[]");
    WriteBytes(in / "export/open/weight-2023-01-02.json", "[]");
    ASSERT_EQ(chmod((in / "export/closed").fn_str(), 0700), 0);
    ChildLimits limits;
    limits.unprivileged = true;
    const std::string outcome = RunInChild(
        [&] {
            const Found found = Discover({in / "export"});
            std::string text;
            for (const wxString& line : found.messages)
                text += line.utf8_string() + "|";
            for (const wxString& line : found.weightFiles)
                text += line.utf8_string() + "|";
            return text + std::to_string(found.notRead);
        },
        limits);
    EXPECT_EQ(outcome, ("This folder could not be searched:\n" + in / "export/closed" + "|" + in /
                        "export/open/weight-2023-01-02.json" + "|1")
                           .utf8_string());
}

// A folder deeper than the system's path limit cannot be searched by its
// path: it is reported and counted, never passed over without a word.
TEST(ExportDiscovery, ReportsWhatLiesBeyondThePathLimit)
{
    ScratchFolder in;
    const wxString top = in.MakeFolder("export");
    WriteBytes(top + "/weight-2023-01-01.json", "[]");
    const std::string level(200, 'd');
    std::vector<int> folders{open(top.fn_str(), O_RDONLY | O_DIRECTORY)};
    ASSERT_GE(folders.back(), 0);
    for (int depth = 0; depth < 25; ++depth)
    {
        ASSERT_EQ(mkdirat(folders.back(), level.c_str(), 0755), 0);
        folders.push_back(openat(folders.back(), level.c_str(), O_RDONLY | O_DIRECTORY));
        ASSERT_GE(folders.back(), 0);
    }
    ASSERT_GT(top.length() + 201 * 25, static_cast<std::size_t>(PATH_MAX));
    const int file = openat(folders.back(), "weight-2023-01-02.json", O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(file, 0);
    close(file);

    const Found found = Discover({top});
    EXPECT_EQ(found.weightFiles, std::vector<wxString>({top + "/weight-2023-01-01.json"}));
    EXPECT_EQ(found.notRead, 1);
    ASSERT_EQ(found.messages.size(), 1u);
    EXPECT_TRUE(found.messages[0].Contains("\n" + top + "/" + level)) << found.messages[0];

    // Taken apart from the bottom, as it was made: its paths are too long
    // for the scratch folder to remove it.
    unlinkat(folders.back(), "weight-2023-01-02.json", 0);
    for (std::size_t index = folders.size() - 1; index > 0; --index)
    {
        close(folders[index]);
        EXPECT_EQ(unlinkat(folders[index - 1], level.c_str(), AT_REMOVEDIR), 0);
    }
    close(folders[0]);
}

// Folder and file names are bytes: with names read as the command-line
// converter reads them, one that is not UTF-8 is searched and its files
// open.
TEST(ExportDiscovery, SearchesFoldersWhoseNamesAreNotUtf8)
{
    static wxMBConvUTF8 fileNames(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA);
    struct FileNameConversion
    {
        wxMBConv* previous = wxConvFileName;
        FileNameConversion() { wxConvFileName = &fileNames; }
        ~FileNameConversion() { wxConvFileName = previous; }
    } conversion;
    ScratchFolder in;
    const std::string folder = in.Path().utf8_string() + "/caf\xE9";
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    WriteBytes(wxString(folder.c_str(), fileNames) + "/weight-2023-01-01.json", "[]");
    ExportDiscovery discovery;
    discovery.Add(in.Path());
    ASSERT_EQ(discovery.WeightFiles().size(), 1u);
    const std::unique_ptr<wxInputStream> stream = discovery.WeightFiles()[0].Open();
    ASSERT_TRUE(stream);
    char bytes[3] = {};
    EXPECT_EQ(stream->Read(bytes, 3).LastRead(), 2u);
    EXPECT_EQ(std::string(bytes), "[]");
}
#endif
} // namespace

// An Apple Health export among the other inputs of a run: what a Fitbit
// file, a Google Health file or another export of the same run already
// gives is written once, from the first of them, per file and per year.

#include "AppleHealthTestFiles.h"
#include "BatchRun.h"
#include "ExportDiscovery.h"
#include "LogRecorder.h"
#include "TestFiles.h"
#include "ZipTestFiles.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <string>
#include <vector>

namespace
{
class KeepExisting : public ExistingOutputPolicy
{
public:
    Answer Decide(const wxString&, bool) override { return {}; }
};

std::string Csv(const std::vector<std::string>& lines)
{
    std::string csv = "\xEF\xBB\xBF"
                      "Body\r\nDate,Weight,BMI,Fat\r\n";
    for (const std::string& line : lines)
        csv += line + "\r\n";
    return csv;
}

struct Ran
{
    int converted = 0;
    int total = 0;
    std::string files;
    std::string log;
};

Ran RunOn(const std::vector<wxString>& inputs, const wxString& output, const ConversionOptions& options)
{
    LogRecorder log;
    ExportDiscovery found;
    for (const wxString& input : inputs)
        found.Add(input);
    KeepExisting keep;
    BatchRun run(found, {output, options}, keep);
    run.Run();
    return {run.Converted(), run.Total(), ListFolder(output), log.Joined()};
}

std::string Contains(const std::string& log, const std::string& text)
{
    return log.find(text) == std::string::npos ? "missing: " + text : "";
}

// A Fitbit weigh-in at 07:00 on 13 March; a Google Health reading at noon
// UTC on the 15th (that day in any American or European zone); an Apple
// Health export whose scale app had the Fitbit weigh-in copied 30 seconds
// later, with a weigh-in of its own that evening, one on the Google day
// and one on a day only it has.
const std::string kFitbitJson = R"([{"date": "03/13/21", "time": "07:00:00", "weight": 80.5}])";
const std::string kGoogleCsv = "timestamp,weight grams,data source\n2021-03-15T12:00:00Z,79000,Scale\n";
std::string ThirdPartyExport()
{
    return AppleHealthDocument({AppleHealthMass("80.4", "2021-03-13 07:00:30 -0500"),
                                AppleHealthMass("80.1", "2021-03-13 19:00:00 -0500"),
                                AppleHealthMass("79.2", "2021-03-15 18:00:00 -0400"),
                                AppleHealthMass("79.0", "2021-03-20 08:00:00 -0400")});
}
} // namespace

// Fitbit first, whatever the run's order, then the others in it: the
// export sorts before the Google Health file ("apple_health_export") or
// after it ("z/apple_health_export"). Without times one weigh-in a day
// across all outputs; with times the Fitbit minute and nothing else.
TEST(AppleHealthInRun, LeavesOutWhatTheFitbitAndGoogleHealthFilesGive)
{
    const struct
    {
        const char* appleFolder;
        bool includeTime;
        OutputGrouping grouping;
        std::string files;
        std::vector<std::pair<const char*, std::string>> contents;
        std::vector<std::string> said;
    } cases[] = {
        {"apple_health_export", false, OutputGrouping::PerFile,
         "apple-health-2021-03.csv\nweight-2021-03-01.csv\n",
         {{"apple-health-2021-03.csv", Csv({"2021-03-15,79.20,0.00,0.00", "2021-03-20,79.00,0.00,0.00"})},
          {"weight-2021-03-01.csv", Csv({"2021-03-13,80.50,0.00,0.00"})}},
         {"1 reading on a day an earlier Apple Health export of this run gives a weigh-in on was left out of:"}},
        {"z/apple_health_export", false, OutputGrouping::PerFile,
         "apple-health-2021-03.csv\nweight-2021-03-01.csv\nweight_2021-03-15-garmin.csv\n",
         {{"apple-health-2021-03.csv", Csv({"2021-03-20,79.00,0.00,0.00"})},
          {"weight_2021-03-15-garmin.csv", Csv({"2021-03-15,79.00,0.00,0.00"})}},
         {"1 weigh-in on a day an earlier Google Health file or Apple Health export of this run gives a weigh-in "
          "on was left out of:"}},
        {"apple_health_export", true, OutputGrouping::PerFile,
         "apple-health-2021-03.csv\nweight-2021-03-01.csv\nweight_2021-03-15-garmin.csv\n",
         {{"apple-health-2021-03.csv", Csv({"2021-03-13 19:00:00,80.10,0.00,0.00",
                                            "2021-03-15 18:00:00,79.20,0.00,0.00",
                                            "2021-03-20 08:00:00,79.00,0.00,0.00"})}},
         {}},
        {"apple_health_export", false, OutputGrouping::PerYear, "weight-2021.csv\n",
         {{"weight-2021.csv", Csv({"2021-03-13,80.50,0.00,0.00", "2021-03-15,79.20,0.00,0.00",
                                   "2021-03-20,79.00,0.00,0.00"})}},
         {"1 reading on a day an earlier Apple Health export of this run gives a weigh-in on was left out of:"}},
        {"z/apple_health_export", false, OutputGrouping::PerYear, "weight-2021.csv\n",
         {{"weight-2021.csv", Csv({"2021-03-13,80.50,0.00,0.00", "2021-03-15,79.00,0.00,0.00",
                                   "2021-03-20,79.00,0.00,0.00"})}},
         {"1 weigh-in on a day an earlier Google Health file or Apple Health export of this run gives a weigh-in "
          "on was left out of:"}},
    };
    for (const auto& test : cases)
    {
        const std::string label = std::string(test.appleFolder) + (test.includeTime ? " with times" : "") +
                                  (test.grouping == OutputGrouping::PerYear ? " per year" : "");
        ScratchFolder scratch;
        scratch.MakeFolder("in/" + wxString(test.appleFolder));
        WriteBytes(scratch / ("in/" + wxString(test.appleFolder) + "/export.xml"), ThirdPartyExport());
        WriteBytes(scratch / "in/weight-2021-03-01.json", kFitbitJson);
        WriteBytes(scratch / "in/weight_2021-03-15.csv", kGoogleCsv);
        ConversionOptions options;
        options.weightUnit = WeightUnit::Kilograms;
        options.includeTime = test.includeTime;
        options.grouping = test.grouping;
        const Ran ran = RunOn({scratch / "in"}, scratch.MakeFolder("out"), options);
        EXPECT_EQ(ran.converted, 3) << label << "\n" << ran.log;
        EXPECT_EQ(ran.files, test.files) << label;
        for (const auto& [name, bytes] : test.contents)
            EXPECT_EQ(ReadBytes(scratch / ("out/" + wxString(name))), bytes) << label << " " << name;
        for (const std::string& text : test.said)
            EXPECT_EQ(Contains(ran.log, text), "") << label << "\n" << ran.log;
    }
}

// export.zip and the folder it was unpacked into, or an old and a newer
// export, in one run: each weigh-in once, from the first in the run's
// order, and a month the second has nothing new of writes no numbered
// copy. With times another weigh-in of a day is new; without, it is not.
// The same export reached twice is one input.
TEST(AppleHealthInRun, TwoExportsOfOneRunGiveEachWeighInOnce)
{
    const std::vector<std::string> march = {AppleHealthMass("80.0", "2021-03-13 07:00:00 -0500"),
                                            AppleHealthMass("79.6", "2021-03-20 07:00:00 -0400")};
    std::vector<std::string> newer = march;
    newer.push_back(AppleHealthMass("79.9", "2021-03-20 21:00:00 -0400"));
    newer.push_back(AppleHealthMass("79.1", "2021-04-02 07:00:00 -0400"));
    const std::string marchCsv = Csv({"2021-03-13,80.00,0.00,0.00", "2021-03-20,79.60,0.00,0.00"});

    ScratchFolder scratch;
    scratch.MakeFolder("unpacked/apple_health_export");
    WriteBytes(scratch / "unpacked/apple_health_export/export.xml", AppleHealthDocument(march));
    WriteBytes(scratch / "unpacked/export.zip",
               ZipBytes({{"apple_health_export/export.xml", AppleHealthDocument(march)}}));
    Ran ran = RunOn({scratch / "unpacked", scratch / "unpacked/export.zip"}, scratch.MakeFolder("out1"), {});
    EXPECT_EQ(ran.total, 2);
    EXPECT_EQ(ran.converted, 2) << ran.log;
    EXPECT_EQ(ran.files, "apple-health-2021-03.csv\n");
    EXPECT_EQ(ReadBytes(scratch / "out1/apple-health-2021-03.csv"), marchCsv);
    EXPECT_EQ(Contains(ran.log, "2 weigh-ins that earlier Apple Health exports of this run hold too were left "
                                "out of:"),
              "")
        << ran.log;

    scratch.MakeFolder("1-old/apple_health_export");
    scratch.MakeFolder("2-new/apple_health_export");
    WriteBytes(scratch / "1-old/apple_health_export/export.xml", AppleHealthDocument(march));
    WriteBytes(scratch / "2-new/apple_health_export/export.xml", AppleHealthDocument(newer));
    ran = RunOn({scratch / "1-old", scratch / "2-new"}, scratch.MakeFolder("out2"), {});
    EXPECT_EQ(ran.converted, 2) << ran.log;
    EXPECT_EQ(ran.files, "apple-health-2021-03.csv\napple-health-2021-04.csv\n");
    EXPECT_EQ(ReadBytes(scratch / "out2/apple-health-2021-03.csv"), marchCsv);
    EXPECT_EQ(ReadBytes(scratch / "out2/apple-health-2021-04.csv"), Csv({"2021-04-02,79.10,0.00,0.00"}));
    EXPECT_EQ(Contains(ran.log, "2 weigh-ins that earlier Apple Health exports of this run hold too were left "
                                "out of:"),
              "")
        << ran.log;

    ConversionOptions withTimes;
    withTimes.includeTime = true;
    ran = RunOn({scratch / "1-old", scratch / "2-new"}, scratch.MakeFolder("out3"), withTimes);
    EXPECT_EQ(ran.files, "apple-health-2021-03(1).csv\napple-health-2021-03.csv\napple-health-2021-04.csv\n");
    EXPECT_EQ(ReadBytes(scratch / "out3/apple-health-2021-03(1).csv"), Csv({"2021-03-20 21:00:00,79.90,0.00,0.00"}));

    ran = RunOn({scratch / "1-old", scratch / "1-old/apple_health_export/export.xml"}, scratch.MakeFolder("out4"), {});
    EXPECT_EQ(ran.total, 1);
    EXPECT_EQ(ran.files, "apple-health-2021-03.csv\n");
    EXPECT_EQ(Contains(ran.log, "earlier Apple Health export"), "missing: earlier Apple Health export");
}

// Apple Health exports: the Health app's export.xml, in its folder or in
// export.zip, read with Expat as a stream and made into weigh-ins by the
// run, as Fitbit and Google Health files are; and documents no export is,
// each refused in bounded memory.

#include "AppleHealthRecords.h"
#include "AppleHealthTestFiles.h"
#include "AppleHealthTime.h"
#include "AppleHealthXml.h"
#include "BatchProgress.h"
#include "BatchRun.h"
#include "ExportDiscovery.h"
#include "FileFailure.h"
#include "LogRecorder.h"
#include "TestFiles.h"
#include "ZipTestFiles.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/mstream.h>

#include <string>
#include <vector>

namespace
{
const char kHead[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<!DOCTYPE HealthData [\n"
                     "<!ELEMENT HealthData (ExportDate,Me,(Record|Correlation|Workout|ActivitySummary)*)>\n"
                     "<!ATTLIST HealthData\n  locale CDATA #REQUIRED\n>\n"
                     "]>\n"
                     "<HealthData locale=\"en_US\">\n"
                     " <ExportDate value=\"2022-02-01 10:00:00 -0500\"/>\n"
                     " <Me HKCharacteristicTypeIdentifierBiologicalSex=\"HKBiologicalSexMale\"/>\n";

// A year of a New York person's weigh-ins, not in time order: kilograms,
// pounds and grams; the scale's weigh-in copied by an app 90 seconds later
// in pounds, with the BMI at the scale's instant and the fat at the app's;
// the morning after the clock went forward; the hour that came twice when
// it went back, weighed at 01:30 in both; a weight in a unit no export
// uses; and the heart rates and workouts that fill a real export.
std::string ExportXml()
{
    return kHead + AppleHealthRecord("BodyMass", "lb", "175", "2022-01-05 08:00:00 -0500") +
           AppleHealthRecord("Height", "in", "70", "2021-01-01 09:00:00 -0500") +
           AppleHealthRecord("HeartRate", "count/min", "61", "2021-03-13 06:59:00 -0500") +
           AppleHealthRecord("BodyMass", "kg", "80.0", "2021-03-13 07:00:00 -0500") +
           AppleHealthRecord("BodyMass", "lb", "176.37", "2021-03-13 07:01:30 -0500", "App") +
           AppleHealthRecord("BodyMassIndex", "count", "25.31", "2021-03-13 07:00:00 -0500") +
           AppleHealthRecord("BodyFatPercentage", "%", "0.205", "2021-03-13 07:01:30 -0500", "App") +
           AppleHealthRecord("BodyMass", "g", "79800", "2021-03-14 03:30:00 -0400") +
           " <Workout workoutActivityType=\"HKWorkoutActivityTypeRunning\" duration=\"30\">\n"
           "  <MetadataEntry key=\"HKIndoorWorkout\" value=\"0\"/>\n </Workout>\n" +
           AppleHealthRecord("BodyMass", "kg", "79.5", "2021-11-07 01:30:00 -0400") +
           AppleHealthRecord("BodyMass", "kg", "79.4", "2021-11-07 01:30:00 -0500") +
           AppleHealthRecord("BodyMass", "oz", "2800", "2021-12-01 07:00:00 -0500") + "</HealthData>\n";
}

const char kBom[] = "\xEF\xBB\xBF";

std::string Csv(const std::vector<std::string>& lines)
{
    std::string csv = std::string(kBom) + "Body\r\nDate,Weight,BMI,Fat\r\n";
    for (const std::string& line : lines)
        csv += line + "\r\n";
    return csv;
}

class KeepExisting : public ExistingOutputPolicy
{
public:
    Answer Decide(const wxString&, bool) override { return {}; }
};

struct RunResult
{
    bool ok = false;
    wxString unitNote;
    std::string files;
};

RunResult Convert(const wxString& input, const wxString& output, const ConversionOptions& options,
            BatchProgress* progress = nullptr)
{
    ExportDiscovery found;
    found.Add(input);
    KeepExisting keep;
    BatchRun run(found, {output, options}, keep);
    run.SetProgress(progress);
    RunResult result;
    result.unitNote = run.DecideUnit().Note("--weight-unit");
    run.Run();
    result.ok = !run.Stopped() && run.Converted() == run.Total() && run.Total() > 0;
    result.files = ListFolder(output);
    return result;
}

wxString WriteExport(const ScratchFolder& scratch, const std::string& xml)
{
    scratch.MakeFolder("in/apple_health_export");
    WriteBytes(scratch / "in/apple_health_export/export.xml", xml);
    WriteBytes(scratch / "in/apple_health_export/export_cda.xml", "<ClinicalDocument/>");
    return scratch / "in";
}
} // namespace

TEST(AppleHealthTime, ReadsTheLocalTimeAndTheInstantFromTheText)
{
    AppleHealthTime time;
    ASSERT_TRUE(time.Parse("2019-03-04 07:12:44 -0500"));
    std::string text;
    time.local.AppendTo(text, true);
    EXPECT_EQ(text, "2019-03-04 07:12:44");
    EXPECT_EQ(time.utcSeconds, 1551701564); // 12:12:44 UTC
    ASSERT_TRUE(time.Parse("2023-03-26 07:31:55 +0530"));
    EXPECT_EQ(time.utcSeconds, 1679815915 - 5 * 3600 - 30 * 60);

    for (const char* bad : {"2019-03-04 07:12:44", "2019-03-04T07:12:44 -0500", "2019-02-30 07:12:44 -0500",
                            "2019-03-04 07:12:44 -05:00", "2019-03-04 24:00:00 -0500", "2019-03-04 07:12:44 -1900",
                            "2019-03-04 07:12:44 +0500 ", ""})
    {
        AppleHealthTime unchanged;
        EXPECT_FALSE(unchanged.Parse(bad)) << bad;
    }
}

// Without the time option: one weigh-in a day, its copies from other
// sources one, BMI and fat from either copy's instant, a BMI from the
// height where none was written (none from a height of more than a year
// before), every weight in kilograms (most records
// are), one file a calendar month, named after the export.
TEST(AppleHealthExport, WritesOneFilePerMonthOfItsWeighIns)
{
    ScratchFolder scratch;
    const wxString input = WriteExport(scratch, ExportXml());
    const wxString output = scratch.MakeFolder("out");
    LogRecorder log;
    const RunResult run = Convert(input, output, {});
    ASSERT_TRUE(run.ok) << log.Joined();
    EXPECT_EQ(run.unitNote, "Weights written in kilograms, the unit of the Apple Health records.");
    EXPECT_EQ(run.files, "apple-health-2021-03.csv\napple-health-2021-11.csv\napple-health-2022-01.csv\n");
    EXPECT_EQ(ReadBytes(wxFileName(output, "apple-health-2021-03.csv").GetFullPath()),
              Csv({"2021-03-13,80.00,25.31,20.50", "2021-03-14,79.80,25.24,0.00"}));
    EXPECT_EQ(ReadBytes(wxFileName(output, "apple-health-2021-11.csv").GetFullPath()),
              Csv({"2021-11-07,79.50,25.15,0.00"}));
    EXPECT_EQ(ReadBytes(wxFileName(output, "apple-health-2022-01.csv").GetFullPath()),
              Csv({"2022-01-05,79.38,0.00,0.00"}));
    EXPECT_NE(log.Joined().find("1 weight, BMI, body-fat or height record that could not be read"), std::string::npos)
        << log.Joined();
}

// With times, each weigh-in at the local time it was written with, the
// twice-shown 01:30 once in CSV (the same date and time) and twice in FIT,
// which holds instants; in pounds when chosen.
TEST(AppleHealthExport, KeepsTheLocalTimesAsWrittenAcrossClockChanges)
{
    ScratchFolder scratch;
    const wxString input = WriteExport(scratch, ExportXml());
    const wxString output = scratch.MakeFolder("out");
    ConversionOptions options;
    options.includeTime = true;
    options.weightUnit = WeightUnit::Pounds;
    LogRecorder log;
    ASSERT_TRUE(Convert(input, output, options).ok) << log.Joined();
    EXPECT_EQ(ReadBytes(wxFileName(output, "apple-health-2021-03.csv").GetFullPath()),
              Csv({"2021-03-13 07:00:00,176.37,25.31,20.50", "2021-03-14 03:30:00,175.93,25.24,0.00"}));
    EXPECT_EQ(ReadBytes(wxFileName(output, "apple-health-2021-11.csv").GetFullPath()),
              Csv({"2021-11-07 01:30:00,175.27,25.15,0.00"}));

    const wxString fitOutput = scratch.MakeFolder("fit");
    options.format = OutputFormat::Fit;
    ASSERT_TRUE(Convert(input, fitOutput, options).ok) << log.Joined();
    const std::string fit = ReadBytes(wxFileName(fitOutput, "apple-health-2021-11.fit").GetFullPath());
    // Two weight_scale messages of 01:30 EDT and 01:30 EST, an hour apart.
    const auto countOf = [&fit](std::uint32_t garminSeconds) {
        const char bytes[4] = {char(garminSeconds & 0xFF), char(garminSeconds >> 8 & 0xFF),
                               char(garminSeconds >> 16 & 0xFF), char(garminSeconds >> 24 & 0xFF)};
        std::size_t count = 0;
        for (std::size_t at = fit.find(std::string(bytes, 4)); at != std::string::npos;
             at = fit.find(std::string(bytes, 4), at + 1))
            ++count;
        return count;
    };
    const std::uint32_t garminEpoch = 631065600;
    EXPECT_GE(countOf(1636263000 - garminEpoch), 1u); // 05:30 UTC
    EXPECT_GE(countOf(1636266600 - garminEpoch), 1u); // 06:30 UTC
}

// The date range leaves out what lies outside it, counted once; with one
// file a year the export's weigh-ins join those of the year.
TEST(AppleHealthExport, KeepsToTheDateRangeAndTheYearFiles)
{
    ScratchFolder scratch;
    const wxString input = WriteExport(scratch, ExportXml());
    const wxString output = scratch.MakeFolder("out");
    ConversionOptions options;
    options.grouping = OutputGrouping::PerYear;
    options.fromDay = WeighInTime::DaysFromCivil(2021, 3, 14);
    options.toDay = WeighInTime::DaysFromCivil(2021, 12, 31);
    LogRecorder log;
    ExportDiscovery found;
    found.Add(input);
    KeepExisting keep;
    BatchRun run(found, {output, options}, keep);
    run.Run();
    EXPECT_EQ(run.RangeNote(), "2 weigh-ins outside 2021-03-14 to 2021-12-31 left out.");
    EXPECT_EQ(ListFolder(output), "weight-2021.csv\n");
    EXPECT_EQ(ReadBytes(wxFileName(output, "weight-2021.csv").GetFullPath()),
              Csv({"2021-03-14,79.80,25.24,0.00", "2021-11-07,79.50,25.15,0.00"}));
}

// export.zip gives what its folder gives, its entry unpacked as it is
// read; an entry whose bytes do not have its CRC-32 fails and writes
// nothing, nor does a document damaged halfway.
TEST(AppleHealthExport, ReadsTheZipArchiveAndWritesNothingOfADamagedOne)
{
    ScratchFolder scratch;
    const std::string xml = ExportXml();
    std::string zip = ZipBytes({{"apple_health_export/export.xml", xml}, {"apple_health_export/export_cda.xml", "x"}});
    WriteBytes(scratch / "export.zip", zip);
    LogRecorder log;
    const RunResult read = Convert(scratch / "export.zip", scratch.MakeFolder("out"), {});
    ASSERT_TRUE(read.ok) << log.Joined();
    EXPECT_EQ(read.files, "apple-health-2021-03.csv\napple-health-2021-11.csv\napple-health-2022-01.csv\n");

    Put32(zip, CentralRecordOf(zip, "apple_health_export/export.xml") + 16, 0x12345678); // its CRC-32
    WriteBytes(scratch / "damaged.zip", zip);
    log.Clear();
    const RunResult damaged = Convert(scratch / "damaged.zip", scratch.MakeFolder("out2"), {});
    EXPECT_FALSE(damaged.ok);
    EXPECT_EQ(damaged.files, "");
    EXPECT_NE(log.Joined().find("could not be read to its end"), std::string::npos) << log.Joined();

    const wxString cut = WriteExport(scratch, xml.substr(0, xml.size() - 40));
    log.Clear();
    const RunResult truncated = Convert(cut, scratch.MakeFolder("out3"), {});
    EXPECT_FALSE(truncated.ok);
    EXPECT_EQ(truncated.files, "");
    EXPECT_NE(log.Joined().find("damaged or cut short at line"), std::string::npos) << log.Joined();
}

// Only the Health app's document is an export: export.xml in its
// apple_health_export folder, or named by itself; its clinical twin and an
// export.xml elsewhere in a folder searched are passed over.
TEST(AppleHealthExport, IsFoundWhereTheHealthAppPutsIt)
{
    ScratchFolder scratch;
    const std::string xml = ExportXml();
    scratch.MakeFolder("tree/apple_health_export");
    scratch.MakeFolder("tree/other");
    WriteBytes(scratch / "tree/apple_health_export/export.xml", xml);
    WriteBytes(scratch / "tree/apple_health_export/export_cda.xml", xml);
    WriteBytes(scratch / "tree/other/export.xml", xml);
    WriteBytes(scratch / "tree/zipped.zip",
               ZipBytes({{"apple_health_export/export.xml", xml},
                         {"Takeout/apple_health_export/export.xml", xml},
                         {"not_apple_health_export/export.xml", xml},
                         {"apple_health_export/export_cda.xml", xml}}));
    WriteBytes(scratch / "chosen.xml", xml);
    WriteBytes(scratch / "export.xml", xml);
    ExportDiscovery found;
    found.Add(scratch / "tree");
    found.Add(scratch / "export.xml");
    std::vector<wxString> names;
    for (const ExportFile& file : found.WeightFiles())
    {
        EXPECT_EQ(file.GetKind(), ExportFile::Kind::AppleHealthXml) << file.DisplayName();
        names.push_back(file.IsInArchive() ? file.EntryName() : wxFileName(file.Path()).GetFullName());
    }
    EXPECT_EQ(names, (std::vector<wxString>{"export.xml", "Takeout/apple_health_export/export.xml",
                                             "apple_health_export/export.xml", "export.xml"}));
    ASSERT_EQ(found.Containers().size(), 2u);
    EXPECT_EQ(found.Containers()[0].appleHealth, 1);
    EXPECT_EQ(found.Containers()[1].appleHealth, 2);
}

// An export packs far better than any weight file (its lines repeat), and
// is unpacked as it is read: the limits that refuse a zip bomb of a
// weight file do not refuse it.
TEST(AppleHealthExport, IsReadFromTheZipHoweverWellItPacks)
{
    ScratchFolder scratch;
    std::string xml = ExportXml();
    xml.insert(xml.find(" <Record"), std::string(std::size_t(3) << 20, ' '));
    WriteBytes(scratch / "export.zip", ZipBytes({{"apple_health_export/export.xml", xml},
                                                 {"Takeout/Fitbit/weight-2023-01-01.json", "[" + std::string(std::size_t(3) << 20, ' ') + "]"}}));
    LogRecorder log;
    ExportDiscovery found;
    found.Add(scratch / "export.zip");
    ASSERT_EQ(found.WeightFiles().size(), 1u) << log.Joined();
    EXPECT_EQ(found.WeightFiles()[0].GetKind(), ExportFile::Kind::AppleHealthXml);
    EXPECT_EQ(found.NotRead(), 1) << "the weight file that packs as well is refused";
    KeepExisting keep;
    const wxString output = scratch.MakeFolder("out");
    BatchRun run(found, {output, {}}, keep);
    run.Run();
    EXPECT_EQ(run.Converted(), 1) << log.Joined();
    EXPECT_EQ(ListFolder(output), "apple-health-2021-03.csv\napple-health-2021-11.csv\napple-health-2022-01.csv\n");
}

namespace
{
// Stops the run once it has been told of the first block of the export.
class StopAfterFirstBlock : public BatchProgress
{
public:
    void Starting(int) override {}
    bool StopRequested() override { return !told.empty(); }
    void Reading(std::int64_t done, std::int64_t total) override { told.push_back({done, total}); }

    std::vector<std::pair<std::int64_t, std::int64_t>> told;
};
} // namespace

// The progress is told in bytes of the document; a stop asked for while
// it is read ends the run there, and nothing is written.
TEST(AppleHealthExport, TellsHowFarItIsAndStopsWithNothingWritten)
{
    ScratchFolder scratch;
    std::string xml = ExportXml();
    const std::string filler = AppleHealthRecord("HeartRate", "count/min", "61", "2021-03-13 06:59:00 -0500");
    std::string many;
    while (many.size() < 3 * AppleHealthXml::kBlockSize)
        many += filler;
    xml.insert(xml.find(" <Record"), many);
    const wxString input = WriteExport(scratch, xml);
    const wxString output = scratch.MakeFolder("out");
    StopAfterFirstBlock progress;
    LogRecorder log;
    ExportDiscovery found;
    found.Add(input);
    KeepExisting keep;
    BatchRun run(found, {output, {}}, keep);
    run.SetProgress(&progress);
    run.Run();
    EXPECT_TRUE(run.Stopped());
    EXPECT_EQ(ListFolder(output), "");
    EXPECT_EQ(run.Summary(), "Converted 0 out of 1 files.\n"
                             "Stopped while an Apple Health export was read: nothing of it was written.\n");
    ASSERT_EQ(progress.told.size(), 1u);
    EXPECT_EQ(progress.told[0].first, static_cast<std::int64_t>(AppleHealthXml::kBlockSize));
    EXPECT_EQ(progress.told[0].second, static_cast<std::int64_t>(xml.size()));
}

namespace
{
// A document of `size` bytes made as it is read, never held: a head, then
// `fill` repeated, then a tail.
class MadeStream : public wxInputStream
{
public:
    MadeStream(std::string head, char fill, std::int64_t fillSize, std::string tail)
        : m_head(std::move(head)), m_fill(fill), m_fillSize(fillSize), m_tail(std::move(tail))
    {
    }
    std::int64_t given = 0;

protected:
    size_t OnSysRead(void* buffer, size_t size) override
    {
        char* out = static_cast<char*>(buffer);
        size_t count = 0;
        const std::int64_t total = static_cast<std::int64_t>(m_head.size()) + m_fillSize + m_tail.size();
        while (count < size && given < total)
        {
            const std::int64_t at = given;
            if (at < static_cast<std::int64_t>(m_head.size()))
                out[count] = m_head[at];
            else if (at < static_cast<std::int64_t>(m_head.size()) + m_fillSize)
                out[count] = m_fill;
            else
                out[count] = m_tail[at - m_head.size() - m_fillSize];
            ++count;
            ++given;
        }
        m_lasterror = count == 0 ? wxSTREAM_EOF : wxSTREAM_NO_ERROR;
        return count;
    }

private:
    std::string m_head;
    char m_fill;
    std::int64_t m_fillSize;
    std::string m_tail;
};

wxString RefusalOf(wxInputStream& stream, AppleHealthRecords& records)
{
    wxLogNull quiet;
    FileFailure failure;
    EXPECT_FALSE(AppleHealthXml::Read(stream, "export.xml", records));
    return failure.Reason();
}

wxString RefusalOf(const std::string& xml)
{
    wxMemoryInputStream stream(xml.data(), xml.size());
    AppleHealthRecords records;
    const wxString reason = RefusalOf(stream, records);
    EXPECT_EQ(records.MassCount(), 0u) << xml.substr(0, 80);
    return reason;
}
} // namespace

// What no Health app export is: each is refused with its reason and the
// place, reading no further than it must, and nothing it held is kept.
TEST(AppleHealthXml, RefusesWhatNoExportIs)
{
    const std::string weighIn = AppleHealthRecord("BodyMass", "kg", "80", "2021-03-13 07:00:00 -0500");
    std::string laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE HealthData [\n<!ENTITY a \"haha\">\n";
    for (char name = 'b'; name <= 'k'; ++name)
        laughs += std::string("<!ENTITY ") + name + " \"" + std::string(10, '&') + "\">\n";
    laughs += "]>\n<HealthData>" + weighIn + "&k;</HealthData>\n";
    const std::string nested = "<HealthData>" + weighIn + [] {
        std::string deep;
        for (int level = 0; level < 1000; ++level)
            deep += "<a>";
        return deep;
    }();
    const struct
    {
        const char* what;
        std::string xml;
        const char* reason;
    } cases[] = {
        {"entity expansion", laughs, "declares or uses an entity at line 3, column 1"},
        {"external entity",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE HealthData [\n<!ENTITY secret SYSTEM \"file:///etc/passwd\">\n]>\n"
         "<HealthData>" + weighIn + "&secret;</HealthData>\n",
         "declares or uses an entity at line 3"},
        {"undeclared entity of an external subset",
         "<?xml version=\"1.0\" standalone=\"no\"?>\n<!DOCTYPE HealthData SYSTEM \"health.dtd\">\n<HealthData>" +
             weighIn + "&secret;</HealthData>\n",
         "declares or uses an entity at line 4"},
        {"deep nesting", nested, "nests its elements deeper than any export"},
        {"truncated", std::string(kHead) + weighIn, "damaged or cut short at line 12"},
        {"invalid UTF-8", std::string(kHead) + weighIn + " <Record type=\"\xC3\x28\"/>\n</HealthData>\n",
         "damaged or cut short at line 12, column 16 (not well-formed (invalid token))"},
        {"not XML", "weight,80\n", "damaged or cut short at line 1, column 1"},
    };
    for (const auto& test : cases)
        EXPECT_NE(RefusalOf(test.xml).Find(test.reason), wxNOT_FOUND) << test.what << ": " << RefusalOf(test.xml);
}

// An attribute of 100 MB: Expat would hold the whole start tag. The reading
// stops once a tag has taken more than the longest one allowed, having read
// no more than a block past it.
TEST(AppleHealthXml, RefusesAnAttributeOf100MegabytesInBoundedMemory)
{
    const std::int64_t size = std::int64_t(100) << 20;
    MadeStream stream(std::string(kHead) + " <Record type=\"HKQuantityTypeIdentifierBodyMass\" value=\"", '8', size,
                      "\"/>\n</HealthData>\n");
    AppleHealthRecords records;
    const wxString reason = RefusalOf(stream, records);
    EXPECT_NE(reason.Find("holds a tag or text longer than any export"), wxNOT_FOUND) << reason;
    EXPECT_LE(stream.given, AppleHealthXml::kLongestToken + 2 * static_cast<std::int64_t>(AppleHealthXml::kBlockSize));
}

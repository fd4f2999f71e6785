// What the preview says a run will write, checked against what the run
// then writes: the order of the files, each file's weigh-ins and dates,
// and the files that fail, with and without times.

#include "BatchProgress.h"
#include "BatchRun.h"
#include "ExportDiscovery.h"
#include "ExportPreview.h"
#include "FileDays.h"
#include "LogRecorder.h"
#include "ProgramTranslations.h"
#include "TestFiles.h"
#include "TestLocale.h"
#include "ZipTestFiles.h"

#include <gtest/gtest.h>

#include <wx/translation.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>

namespace
{
class KeepExisting : public ExistingOutputPolicy
{
public:
    Answer Decide(const wxString&, bool) override { return {Choice::Keep}; }
};

class OrderRecorder : public BatchProgress
{
public:
    explicit OrderRecorder(const std::vector<BatchInput>& inputs) : m_inputs(inputs) {}
    void Starting(int index) override { names.push_back(m_inputs[index].name); }
    bool StopRequested() override { return false; }
    std::vector<wxString> names;

private:
    const std::vector<BatchInput>& m_inputs;
};

// The dates of the data lines of a CSV the run wrote (the header lines
// start with a letter).
std::vector<std::string> WrittenDates(const wxString& csvPath)
{
    std::vector<std::string> dates;
    std::istringstream lines(ReadBytes(csvPath));
    for (std::string line; std::getline(lines, line);)
    {
        if (!line.empty() && line[0] >= '0' && line[0] <= '9')
            dates.push_back(line.substr(0, line.find(',')));
    }
    return dates;
}

// An export as people have them: files in a folder, a zip holding more,
// a Google Health CSV beside them, and files that fail in three ways.
void MakeExport(const ScratchFolder& scratch)
{
    const wxString folder = scratch.MakeFolder("export");
    WriteBytes(folder + "/weight-2023-01-01.json", DataBytes("fitbit-export/weight-2023-01-01.json"));
    WriteBytes(folder + "/weight-2023-01-31.json", DataBytes("fitbit-export/weight-2023-01-31.json"));
    WriteBytes(folder + "/weight_2026-05-27.csv", "timestamp,weight grams,data source\n"
                                                  "2026-05-27T12:00:00Z,81000,Scale\n"
                                                  "2026-05-27T18:00:00Z,81500,Scale\n"
                                                  "2026-05-29T12:00:00Z,80900,Scale\n");
    const std::string dir = "Takeout/Fitbit/Global Export Data/";
    WriteBytes(folder + "/takeout.zip", ZipBytes({{dir + "weight-2023-03-01.json", FitbitJson(3, 9)},
                                                  {dir + "weight-2023-04-01.json", "[{\"date\": \"04/01/23\","},
                                                  {dir + "weight-2023-05-01.json", "{\"weight\": 180}"},
                                                  {dir + "weight-2023-06-01.json", "[{\"date\": \"later\"}]"}}));
}

TEST(ExportPreview, SaysWhatTheRunWrites)
{
    ScopedTimeZone zone("EST5EDT");
    ScratchFolder scratch;
    MakeExport(scratch);
    for (const bool includeTime : {false, true})
    {
        SCOPED_TRACE(includeTime ? "with times" : "dates only");
        const wxString output = scratch.MakeFolder(includeTime ? "with-time" : "dates");
        ExportDiscovery found;
        found.Add(scratch / "export");
        const std::vector<FilePreview> previews = ExportPreview(found, {includeTime}).ReadAll();

        LogRecorder log;
        KeepExisting keep;
        BatchRun run(found, {output, {includeTime}}, keep);
        const std::vector<BatchInput> order = BatchRun::InRunOrder(found);
        OrderRecorder progress(order);
        run.SetProgress(&progress);
        run.Run();

        ASSERT_EQ(previews.size(), progress.names.size());
        int failing = 0;
        for (std::size_t index = 0; index < previews.size(); ++index)
        {
            const FilePreview& preview = previews[index];
            SCOPED_TRACE(preview.input.name.utf8_string());
            EXPECT_EQ(preview.input.name, progress.names[index]);
            const wxString csv = preview.input.file.OutputFileName(wxFileName::DirName(output)).GetFullPath();
            EXPECT_EQ(preview.fails, !FileExists(csv));
            if (preview.fails)
            {
                ++failing;
                EXPECT_EQ(0, preview.Count());
                EXPECT_EQ(nullptr, preview.First());
                // The run reported the same error for the file.
                ASSERT_FALSE(preview.messages.empty());
                EXPECT_NE(std::find(log.Messages().begin(), log.Messages().end(), preview.messages.front()),
                          log.Messages().end());
                continue;
            }
            std::vector<std::string> dates = WrittenDates(csv);
            ASSERT_EQ(dates.size(), static_cast<std::size_t>(preview.Count()));
            std::sort(dates.begin(), dates.end());
            EXPECT_EQ(dates.front().substr(0, 10), preview.First()->DateText().utf8_string());
            EXPECT_EQ(dates.back().substr(0, 10), preview.Last()->DateText().utf8_string());
        }
        EXPECT_EQ(3, failing);
        EXPECT_EQ(run.Converted(), static_cast<int>(previews.size()) - failing);
    }
}

// The preview is read without a range, so that the chart shows the whole
// history; what it counts within a range is what the run with that range
// writes, file by file: its count, first and last date, and no output
// for a file with nothing in the range.
TEST(ExportPreview, CountsWithinARangeWhatTheRunWithItWrites)
{
    ScopedTimeZone zone("EST5EDT");
    ScratchFolder scratch;
    MakeExport(scratch);
    ExportDiscovery found;
    found.Add(scratch / "export");
    const std::vector<FilePreview> previews = ExportPreview(found, {}).ReadAll();
    int all = 0;
    for (const FilePreview& preview : previews)
        all += preview.Count();
    const auto day = [](int year, int month, int dayOfMonth) { return WeighInTime::DaysFromCivil(year, month, dayOfMonth); };
    const auto iso = [](std::int64_t days) {
        int year = 0, month = 0, dayOfMonth = 0;
        WeighInTime::CivilFromDays(days, year, month, dayOfMonth);
        return wxString::Format("%04d-%02d-%02d", year, month, dayOfMonth).utf8_string();
    };
    const struct
    {
        std::optional<std::int64_t> from, to;
    } ranges[] = {
        {day(2023, 1, 10), day(2023, 1, 31)}, {std::nullopt, day(2023, 1, 15)}, {day(2026, 5, 28), std::nullopt},
        {day(2026, 5, 27), day(2026, 5, 27)}, {day(2027, 1, 1), std::nullopt},
    };
    for (const auto& range : ranges)
    {
        ConversionOptions options;
        options.fromDay = range.from;
        options.toDay = range.to;
        SCOPED_TRACE((range.from ? iso(*range.from) : "-") + " to " + (range.to ? iso(*range.to) : "-"));
        const wxString output = scratch.MakeFolder(wxString::Format("out-%d", static_cast<int>(&range - ranges)));
        LogRecorder log;
        KeepExisting keep;
        BatchRun(found, {output, options}, keep).Run();
        int kept = 0;
        for (const FilePreview& preview : previews)
        {
            if (preview.fails)
                continue;
            SCOPED_TRACE(preview.input.name.utf8_string());
            const FileDays::Kept within = FileDays(preview).Within(options);
            kept += within.count;
            const wxString csv = preview.input.file.OutputFileName(wxFileName::DirName(output)).GetFullPath();
            ASSERT_EQ(within.count > 0, FileExists(csv));
            if (within.count == 0)
                continue;
            std::vector<std::string> dates = WrittenDates(csv);
            ASSERT_EQ(dates.size(), static_cast<std::size_t>(within.count));
            std::sort(dates.begin(), dates.end());
            EXPECT_EQ(dates.front(), iso(*within.first));
            EXPECT_EQ(dates.back(), iso(*within.last));
        }
        EXPECT_LT(kept, all) << "every range leaves some out";
    }
}

TEST(ExportPreview, NamesWhyAFileFails)
{
    ScratchFolder scratch;
    MakeExport(scratch);
    ExportDiscovery found;
    found.Add(scratch / "export/takeout.zip");
    LogRecorder log;
    const std::vector<FilePreview> previews = ExportPreview(found, {}).ReadAll();
    EXPECT_TRUE(log.Messages().empty()) << "the preview logs nothing";
    ASSERT_EQ(4u, previews.size());
    const struct
    {
        bool fails;
        int count;
        const char* reason;
        const char* first;
        const char* last;
    } expected[] = {
        {false, 9, "", "2023-01-03", "2023-01-11"},
        {true, 0, "Failed to load JSON file", "", ""},
        {true, 0, "The file holds an object, not a list of weigh-in records", "", ""},
        {true, 0, "Not one weigh-in could be read: no record has a readable date and a weight", "", ""},
    };
    for (std::size_t index = 0; index < previews.size(); ++index)
    {
        const FilePreview& preview = previews[index];
        SCOPED_TRACE(preview.input.name.utf8_string());
        EXPECT_EQ(expected[index].fails, preview.fails);
        EXPECT_EQ(expected[index].count, preview.Count());
        EXPECT_EQ(expected[index].reason, preview.Reason().utf8_string());
        if (preview.First())
        {
            EXPECT_EQ(expected[index].first, preview.First()->DateText());
            EXPECT_EQ(expected[index].last, preview.Last()->DateText());
        }
    }
}

TEST(ExportPreview, StopsWhenAsked)
{
    ScratchFolder scratch;
    MakeExport(scratch);
    ExportDiscovery found;
    found.Add(scratch / "export");
    int asked = 0;
    std::vector<wxString> read;
    ExportPreview(found, {}).Read([&asked] { return ++asked > 2; },
                                  [&read](FilePreview&& preview) { read.push_back(preview.input.name); });
    ASSERT_EQ(2u, read.size());
    EXPECT_EQ(BatchRun::InRunOrder(found)[1].name, read[1]);
}

// A stop asked for while a large file is read ends its reading there, by
// every reader: the file is not handed on, and the stop is not asked
// again. Read to its end, the same file asks about a hundred times (once
// every 1,024 records, or every piece of a CSV file), so a reader that
// went on after the stop would be caught.
TEST(ExportPreview, AStopAskedForWhileAFileIsReadEndsItsReading)
{
#ifdef __WINDOWS__
    // Its whole readings of four files of 100,000 records outlast the
    // five-minute limit of a test under Wine.
    GTEST_SKIP() << "too slow under Wine";
#endif
    std::string records;
    std::string readings = "timestamp,weight grams,data source\n";
    for (int i = 0; i < 100000; ++i)
    {
        // Weights that vary, so that the zip entry is not taken for one
        // that unpacks to far more than it holds.
        records += R"(, {"date": "01/02/2020", "time": "08:00:00", "weight": )" + std::to_string(100 + i % 9973) + "}";
        readings += "2024-01-02T08:00:00Z,81646.6,Google Fit\n";
    }
    const std::string first = R"({"date": "01/02/2020", "weight": 180, "bmi": )";
    const std::string fast = "[" + first + "25}" + records + "]";
    // simdjson refuses this exponent: the library parser reads the file.
    const std::string refused = "[" + first + "1e00000000000000000001}" + records + "]";
    const struct
    {
        const char* reader;
        const char* name;
        std::string bytes;
    } cases[] = {
        {"fast reader", "weight-2020-01-01.json", fast},
        {"library parser", "weight-2020-01-01.json", refused},
        {"zip entry", "export.zip", ZipBytes({{"weight-2020-01-01.json", fast}})},
        {"Google Health CSV", "weight.csv", readings},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.reader);
        ScratchFolder scratch;
        WriteBytes(scratch / test.name, test.bytes);
        ExportDiscovery found;
        found.Add(scratch / test.name);
        const ExportPreview preview(found, {});
        int asked = 0;
        int handedOn = 0;
        preview.Read([&asked] { return ++asked >= 4; }, [&handedOn](FilePreview&&) { ++handedOn; });
        EXPECT_EQ(0, handedOn);
        EXPECT_EQ(4, asked);

        asked = 0;
        preview.Read([&asked] { return ++asked == 0; }, [&handedOn](FilePreview&& file) {
            ++handedOn;
            EXPECT_FALSE(file.fails) << file.Reason();
        });
        EXPECT_EQ(1, handedOn);
        EXPECT_GT(asked, 50);
    }
}

TEST(PreviewWeighIn, TakesTheDateTimeAndValuesTheRunWrites)
{
    WeighIn weighIn;
    ASSERT_TRUE(weighIn.local.Set(2024, 2, 29, 23, 59, 59));
    weighIn.weight = 81.2;
    weighIn.bmi = 26.33;
    weighIn.fat = 21.9;
    const PreviewWeighIn withTime = PreviewWeighIn::Of(weighIn, true);
    EXPECT_EQ("2024-02-29", withTime.DateText());
    EXPECT_EQ("23:59:59", withTime.TimeText());
    EXPECT_TRUE(withTime.hasTime);
    EXPECT_NEAR(19782 + 86399 / 86400.0, withTime.Days(), 1e-9);
    EXPECT_EQ(std::make_tuple(81.2, 26.33, 21.9), std::make_tuple(withTime.weight, withTime.bmi, withTime.fat));
    EXPECT_FALSE(PreviewWeighIn::Of(weighIn, false).hasTime);

    // Days before 1970 count backwards without losing the time of day.
    ASSERT_TRUE(weighIn.local.Set(1969, 12, 31, 6, 0, 0));
    const PreviewWeighIn before = PreviewWeighIn::Of(weighIn, true);
    EXPECT_EQ("1969-12-31", before.DateText());
    EXPECT_EQ("06:00:00", before.TimeText());
}

TEST(WeighInTime, CountsDaysOverCenturies)
{
    for (const auto& day : {std::make_tuple(1970, 1, 1, 0LL), std::make_tuple(1969, 12, 31, -1LL),
                            std::make_tuple(2000, 3, 1, 11017LL), std::make_tuple(2024, 2, 29, 19782LL),
                            std::make_tuple(1900, 3, 1, -25508LL), std::make_tuple(2100, 2, 28, 47540LL)})
    {
        const auto [year, month, date, count] = day;
        EXPECT_EQ(count, WeighInTime::DaysFromCivil(year, month, date)) << year << "-" << month << "-" << date;
        int y = 0, m = 0, d = 0;
        WeighInTime::CivilFromDays(count, y, m, d);
        EXPECT_EQ(std::make_tuple(year, month, date), std::make_tuple(y, m, d));
    }
}
} // namespace

namespace
{
// A file with a record that has no weight, one that holds an object and one
// that is not JSON, in a language that sets its colons apart with a no-break
// space and one whose errors begin "Error:": the table's reason is the
// message without the file's name, the error's opening or the end stop.
struct TranslatedReasons
{
    const char* language;
    const char* remark;
    const char* notAList;
    const char* notJson;
};

const TranslatedReasons kTranslatedReasons[] = {
    {"fr", "1 enregistrement ignoré (pas de poids)", "le fichier contient un objet, pas une liste de pesées",
     "Impossible de charger le fichier JSON"},
    {"es", "1 registro omitido (sin peso)", "el archivo contiene un objeto, no una lista de pesajes",
     "No se pudo cargar el archivo JSON"},
};
} // namespace

TEST(ExportPreview, NamesWhyInTheLanguageShown)
{
    ScratchFolder scratch;
    WriteBytes(scratch / "weight-2023-01-01.json",
               "[{\"weight\": 180.5, \"date\": \"01/01/23\"}, {\"date\": \"01/02/23\"}]");
    WriteBytes(scratch / "weight-2023-02-01.json", "{\"weight\": 180.5}");
    WriteBytes(scratch / "weight-2023-03-01.json", "[{\"weight\": 180");
    ProgramTranslations::AddFolder(QUILLORY_LOCALE_DIR);
    for (const TranslatedReasons& expected : kTranslatedReasons)
    {
        SCOPED_TRACE(expected.language);
        ProgramTranslations::Use(expected.language);
        const std::unique_ptr<void, void (*)(void*)> backToEnglish(
            &scratch, [](void*) { ProgramTranslations::Use(wxString()); });
        ExportDiscovery found;
        found.Add(scratch.Path());
        const std::vector<FilePreview> previews = ExportPreview(found, {}).ReadAll();
        ASSERT_EQ(3u, previews.size());
        EXPECT_FALSE(previews[0].fails);
        EXPECT_EQ(wxString::FromUTF8(expected.remark), previews[0].Reason());
        EXPECT_EQ(wxString::FromUTF8(expected.notAList), previews[1].Reason());
        EXPECT_EQ(wxString::FromUTF8(expected.notJson), previews[2].Reason());
    }
}

namespace
{
// A catalog of the program's domain held in memory, in the .mo layout:
// for a translation worded as no shipped catalog words it.
class MemoryCatalog : public wxTranslationsLoader
{
public:
    explicit MemoryCatalog(const std::vector<std::pair<std::string, std::string>>& texts) : m_mo(MoBytes(texts)) {}

    wxMsgCatalog* LoadCatalog(const wxString& domain, const wxString&) override
    {
        return wxMsgCatalog::CreateFromData(wxScopedCharBuffer::CreateNonOwned(m_mo.data(), m_mo.size()), domain);
    }
    wxArrayString GetAvailableTranslations(const wxString&) const override
    {
        wxArrayString languages;
        languages.push_back("fr");
        return languages;
    }

private:
    static void Put32(std::string& bytes, std::uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            bytes += static_cast<char>((value >> shift) & 0xFF);
    }

    // Header, the tables of originals and translations, then their texts.
    static std::string MoBytes(std::vector<std::pair<std::string, std::string>> texts)
    {
        texts.insert(texts.begin(), {"", "Content-Type: text/plain; charset=UTF-8\n"});
        std::sort(texts.begin(), texts.end());
        const std::uint32_t count = static_cast<std::uint32_t>(texts.size());
        const std::uint32_t originals = 28, translations = originals + 8 * count;
        std::uint32_t offset = translations + 8 * count;
        std::string header, tables, strings;
        Put32(header, 0x950412de);
        Put32(header, 0);
        Put32(header, count);
        Put32(header, originals);
        Put32(header, translations);
        Put32(header, 0);
        Put32(header, offset);
        for (const bool original : {true, false})
        {
            for (const auto& [msgid, msgstr] : texts)
            {
                const std::string& text = original ? msgid : msgstr;
                Put32(tables, static_cast<std::uint32_t>(text.size()));
                Put32(tables, offset + static_cast<std::uint32_t>(strings.size()));
                strings += text + '\0';
            }
        }
        return header + tables + strings;
    }

    std::string m_mo;
};
} // namespace

// The State column's reason is the failure's own text: a catalog that words
// an error's opening differently from the "Error - " the table once cut
// off, or opens with the file's name, still shows just the reason.
TEST(ExportPreview, ShowsTheReasonHoweverTheErrorIsWorded)
{
    ScratchFolder scratch;
    WriteBytes(scratch / "weight-2023-02-01.json", "{\"weight\": 180.5}");
    WriteBytes(scratch / "weight-2023-03-01.json", "[{\"weight\": 180");
    const std::vector<std::pair<std::string, std::string>> reworded = {
        {"Error - ", "Erreur - "},
        {"Error - The file holds an object, not a list of weigh-in records:\n%s",
         "Attention, pas de liste de pes\xC3\xA9" "es ici :\n%s"},
        {"The file holds an object, not a list of weigh-in records", "pas de liste de pes\xC3\xA9" "es"},
        {"Failed to load JSON file:\n%s", "%s : JSON illisible"},
        {"Failed to load JSON file", "JSON illisible"},
    };
    auto* translations = new wxTranslations;
    translations->SetLoader(new MemoryCatalog(reworded));
    translations->SetLanguage("fr");
    translations->AddCatalog("quillory");
    wxTranslations::Set(translations);
    const std::unique_ptr<void, void (*)(void*)> backToEnglish(
        &scratch, [](void*) { ProgramTranslations::Use(wxString()); });

    ExportDiscovery found;
    found.Add(scratch.Path());
    const std::vector<FilePreview> previews = ExportPreview(found, {}).ReadAll();
    ASSERT_EQ(2u, previews.size());
    EXPECT_TRUE(previews[0].fails);
    EXPECT_EQ(wxString::FromUTF8("pas de liste de pes\xC3\xA9" "es"), previews[0].Reason());
    EXPECT_TRUE(previews[1].fails);
    EXPECT_EQ("JSON illisible", previews[1].Reason());
}

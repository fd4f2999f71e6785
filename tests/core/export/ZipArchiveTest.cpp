// Zip archives read in place: the forms real exports come in (Zip64
// included), archives that cannot be read, entries refused for their size,
// and entries that are not weight files, which are never unpacked.

#include "ChildProcess.h"
#include "ExportDiscovery.h"
#include "LogRecorder.h"
#include "TestFiles.h"
#include "ZipEntryLimits.h"
#include "ZipTestFiles.h"

#include <gtest/gtest.h>

namespace
{
const std::string kWeightCsv = "timestamp,weight grams,data source\n2026-05-27T05:33:27Z,81646.6,Google Fit\n";

struct Reading
{
    std::string bytes;
    bool ok = false; // read to its end without an error
    std::vector<wxString> messages;
};

// Reads the entry `piece` bytes at a time.
Reading ReadEntry(const ExportFile& file, std::size_t piece = 65536)
{
    LogRecorder log;
    Reading reading;
    const std::unique_ptr<wxInputStream> stream = file.Open();
    if (stream)
    {
        std::vector<char> block(piece);
        while (stream->Read(block.data(), piece).LastRead() > 0)
            reading.bytes.append(block.data(), stream->LastRead());
        reading.ok = stream->GetLastError() == wxSTREAM_EOF;
    }
    reading.messages = log.Messages();
    return reading;
}

// The weight files of `archive` with their bytes, or the messages met.
struct ArchiveContents
{
    std::vector<std::pair<wxString, std::string>> files; // entry name, bytes
    std::vector<wxString> messages;
};

ArchiveContents ReadArchive(const wxString& archive)
{
    ArchiveContents contents;
    LogRecorder log;
    ExportDiscovery discovery;
    discovery.Add(archive);
    for (const ExportFile& file : discovery.WeightFiles())
    {
        const Reading reading = ReadEntry(file);
        contents.files.emplace_back(file.EntryName(), reading.ok ? reading.bytes : "(not read)");
        contents.messages.insert(contents.messages.end(), reading.messages.begin(), reading.messages.end());
    }
    contents.messages.insert(contents.messages.begin(), log.Messages().begin(), log.Messages().end());
    return contents;
}

// A damaged, cut, encrypted or wrongly named archive is reported by its
// path, and the run goes on with the next input.
TEST(ZipArchives, ReportsArchivesThatCannotBeReadAndGoesOn)
{
    const std::string good = ZipBytes({{"weight-2023-01-01.json", "[1]"}, {"weight-2023-01-02.json", "[2]"}});
    std::string badDirectory = good;
    badDirectory[CentralRecordOf(good, "weight-2023-01-02.json")] = 'X';
    std::string shortDirectory = good;
    Put32(shortDirectory, good.rfind(std::string("PK\x05\x06", 4)) + 12, 2); // the directory's size
    std::string encrypted = good;
    std::string unsupported = good;
    for (const char* name : {"weight-2023-01-01.json", "weight-2023-01-02.json"})
    {
        Put16(encrypted, LocalHeaderOf(good, name) + kLocalFlags, 1);
        Put16(encrypted, CentralRecordOf(good, name) + kCentralFlags, 1);
        Put16(unsupported, CentralRecordOf(good, name) + 10, 12); // bzip2
    }
    ScratchFolder in;
    const wxString notZip = "This file is not a zip archive, or it is damaged or cut short:\n";
    const wxString locked = "This file in the zip archive is protected by a password and cannot be read:\n";
    const wxString packed = "This file in the zip archive is packed in a way that cannot be unpacked here:\n";
    const struct
    {
        const char* name;
        std::string bytes;
        std::vector<wxString> messages;
        std::size_t found;
        int notRead; // counted as files not converted
    } cases[] = {
        {"text.zip", "[{\"date\": \"01/01/23\"}]", {notZip + in / "text.zip"}, 0, 1},
        {"empty.zip", "", {notZip + in / "empty.zip"}, 0, 1},
        {"front-half.zip", good.substr(0, good.size() / 2), {notZip + in / "front-half.zip"}, 0, 1},
        {"cut-end.zip", good.substr(0, good.size() - 5), {notZip + in / "cut-end.zip"}, 0, 1},
        {"short-directory.zip", shortDirectory, {notZip + in / "short-directory.zip"}, 0, 1},
        {"bad-directory.zip", badDirectory,
         {"The zip archive is damaged: only the files listed before the damage are read from it:\n" +
          in / "bad-directory.zip"},
         1, 1},
        {"encrypted.zip", encrypted,
         {locked + in / "encrypted.zip: weight-2023-01-01.json", locked + in / "encrypted.zip: weight-2023-01-02.json"},
         0, 2},
        {"bzip2.zip", unsupported,
         {packed + in / "bzip2.zip: weight-2023-01-01.json", packed + in / "bzip2.zip: weight-2023-01-02.json"}, 0, 2},
        {"missing.zip", "", {"Error - File not found:\n" + in / "missing.zip"}, 0, 1},
    };
    for (const auto& test : cases)
    {
        if (wxString(test.name) != "missing.zip")
            WriteBytes(in / test.name, test.bytes);
        WriteBytes(in / "good.zip", good);
        LogRecorder log;
        ExportDiscovery discovery;
        discovery.Add(in / test.name);
        discovery.Add(in / "good.zip");
        EXPECT_EQ(log.Messages(), test.messages) << test.name;
        EXPECT_EQ(discovery.WeightFiles().size(), test.found + 2) << test.name;
        EXPECT_EQ(discovery.NotRead(), test.notRead) << test.name;
        // What is none is not described as holding no weight files besides.
        EXPECT_EQ(discovery.Containers().size(), test.notRead == 1 && test.found == 0 ? 1u : 2u) << test.name;
    }
}

// Data damaged after the directory was read, and an archive replaced since,
// are reported when the entry is read, naming the archive and the entry.
TEST(ZipArchives, ReportsEntriesThatCannotBeReadWhenRead)
{
    ScratchFolder in;
    const std::string good = ZipBytes({{"a/weight-2023-01-01.json", "[{\"weight\": 180.1}]", true},
                                       {"a/weight-2023-01-02.json", std::string(4000, ' ') + "[]"}});
    std::string damaged = good;
    damaged[damaged.find("180.1") + 2] = '9';
    WriteBytes(in / "export.zip", damaged);
    ExportDiscovery again;
    again.Add(in / "export.zip");
    ASSERT_EQ(again.WeightFiles().size(), 2u);
    const Reading first = ReadEntry(again.WeightFiles()[0]);
    EXPECT_FALSE(first.ok);
    EXPECT_EQ(first.messages, std::vector<wxString>({"The zip archive is damaged: this file in it cannot be read:\n" +
                                                     in / "export.zip" + ": a/weight-2023-01-01.json"}));
    EXPECT_TRUE(ReadEntry(again.WeightFiles()[1]).ok);

    // Sizes and CRC-32 in data descriptors: the entry reads, unless its
    // data disagree with its central directory record.
    const std::string withDescriptors = DataBytes("zip/data-descriptor.zip");
    const std::string csvName = "Takeout/Google Health/Physical Activity_GoogleData/Weight/weight.csv";
    std::string otherCrc = withDescriptors;
    otherCrc[CentralRecordOf(withDescriptors, csvName) + 18] ^= 0x40;
    for (const std::string& bytes : {withDescriptors, otherCrc})
    {
        WriteBytes(in / "descriptors.zip", bytes);
        ExportDiscovery found;
        found.Add(in / "descriptors.zip");
        ASSERT_EQ(found.WeightFiles().size(), 2u);
        const Reading csv = ReadEntry(found.WeightFiles()[0]);
        EXPECT_EQ(csv.ok, bytes == withDescriptors);
        EXPECT_EQ(csv.messages.empty(), bytes == withDescriptors);
        EXPECT_TRUE(ReadEntry(found.WeightFiles()[1]).ok);
    }

    WriteBytes(in / "export.zip", good + "appended");
    EXPECT_EQ(ReadEntry(again.WeightFiles()[1]).messages,
              std::vector<wxString>(
                  {"The zip archive has changed since it was read; choose it again:\n" + in / "export.zip"}));
}

// An entry read in one piece is unpacked by another way than one read in
// small pieces: both give the same bytes, or refuse the same entries with
// the same message, whatever its headers say.
TEST(ZipArchives, ReadsAnEntryTheSameWholeOrInPieces)
{
    const std::string name = "weight-2023-01-01.json";
    const std::string json = FitbitJson(1, 20);
    enum Where
    {
        Local = 1,
        Central = 2,
        Both = 3
    };
    const struct
    {
        const char* label;
        int where;
        int field; // from the size field: -16 the flags, -8 the CRC-32, -4 the packed size, 4 and 6 the name's and extra field's lengths
        int change; // added to the 32-bit value there
        bool ok;
        bool okStored; // a stored entry is read to its size, not its packed size
    } cases[] = {
        {"as written", Both, 0, 0, true, true},
        {"CRC-32 in the directory", Central, -8, 1, false, false},
        {"CRC-32 in both headers", Both, -8, 1, false, false},
        {"size in the directory one less", Central, 0, -1, false, false},
        {"size in both headers one less", Both, 0, -1, false, false},
        {"size in the directory one more", Central, 0, 1, false, false},
        {"packed size in the directory one less", Central, -4, -1, true, true},
        {"packed size in both headers one less", Both, -4, -1, false, true},
        {"packed size in both headers one more", Both, -4, 1, true, true},
        {"CRC-32 in the local header", Local, -8, 1, false, false},
        {"password flag in the local header only", Local, -16, 1, true, true},
        {"size in the local header", Local, 0, 1, false, false},
        {"name length in the local header", Local, 4, 1, false, false},
        {"extra field in the local header past the end", Local, 6, 0x7FFF, false, false},
    };
    ScratchFolder in;
    for (const bool stored : {false, true})
    {
        const std::string good = ZipBytes({{name, json, stored}});
        for (const auto& test : cases)
        {
            const std::string label = std::string(test.label) + (stored ? ", stored" : ", deflated");
            std::string zip = good;
            for (const int where : {Local, Central})
            {
                if (!(test.where & where))
                    continue;
                const std::size_t at = where == Local ? LocalHeaderOf(good, name) + kLocalSize + test.field
                                                      : CentralRecordOf(good, name) + kCentralSize + test.field;
                std::uint32_t value = 0;
                for (int byte = 3; byte >= 0; --byte)
                    value = value << 8 | static_cast<unsigned char>(zip[at + byte]);
                Put32(zip, at, value + static_cast<std::uint32_t>(test.change));
            }
            WriteBytes(in / "export.zip", zip);
            ExportDiscovery discovery;
            discovery.Add(in / "export.zip");
            ASSERT_EQ(discovery.WeightFiles().size(), 1u) << label;
            const Reading whole = ReadEntry(discovery.WeightFiles()[0]);
            const Reading pieces = ReadEntry(discovery.WeightFiles()[0], 7);
            const bool ok = stored ? test.okStored : test.ok;
            EXPECT_EQ(whole.ok, ok) << label;
            EXPECT_EQ(pieces.ok, ok) << label;
            EXPECT_EQ(whole.messages, pieces.messages) << label;
            EXPECT_EQ(whole.messages.empty(), ok) << label;
            if (ok)
            {
                EXPECT_EQ(whole.bytes, json) << label;
                EXPECT_EQ(pieces.bytes, json) << label;
            }
        }
    }

    // An archive whose comment runs past its end: its directory is read,
    // and its entries are read both ways alike.
    std::string cutComment = ZipBytes({{name, json}});
    Put16(cutComment, cutComment.rfind(std::string("PK\x05\x06", 4)) + 20, 45);
    WriteBytes(in / "export.zip", cutComment);
    ExportDiscovery discovery;
    discovery.Add(in / "export.zip");
    ASSERT_EQ(discovery.WeightFiles().size(), 1u);
    const Reading whole = ReadEntry(discovery.WeightFiles()[0]);
    const Reading pieces = ReadEntry(discovery.WeightFiles()[0], 7);
    EXPECT_EQ(whole.bytes, json);
    EXPECT_EQ(pieces.bytes, json);
    EXPECT_TRUE(whole.ok && pieces.ok);
}

// Zip64, which archives over 4 GB or with more than 65,535 entries use:
// the toolkit's writer uses it for the entries' sizes when asked, and for
// the directory's end when there are that many entries. The no-break space
// is as Takeout puts it into folder names.
TEST(ZipArchives, ReadsZip64Archives)
{
    ScratchFolder in;
    const std::string json = DataBytes("fitbit-export/weight-2023-01-01.json");
    const std::string name = "Takeout/Google\xC2\xA0Health/Global Export Data/weight-2023-01-01.json";
    std::vector<ZipItem> items(65536, ZipItem{"", "", true});
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i].name = "Takeout/other/" + std::to_string(i);
    items.push_back({name, json});
    const std::string zip64 = ZipBytes(items, true);
    ASSERT_NE(zip64.find(std::string("PK\x06\x06", 4)), std::string::npos); // the Zip64 directory end
    WriteBytes(in / "takeout-001.zip", zip64);
    const ArchiveContents contents = ReadArchive(in / "takeout-001.zip");
    ASSERT_EQ(contents.files.size(), 1u);
    EXPECT_EQ(contents.files[0].first, wxString::FromUTF8(name));
    EXPECT_EQ(contents.files[0].second, json);
    EXPECT_TRUE(contents.messages.empty());
}

#ifndef _WIN32
// Archives made by Debian's zip: Zip64 forced with -fz, names in UTF-8, and
// one protected by a password, which is reported, not unpacked.
TEST(ZipArchives, ReadsArchivesMadeByTheZipCommand)
{
    ScratchFolder in;
    const wxString folder = in.MakeFolder(wxString::FromUTF8("Takeout/Google\xC2\xA0Health/Physical Activity_GoogleData"));
    WriteBytes(folder + "/weight_2026-05-27.csv", kWeightCsv);
    WriteBytes(folder + "/notes.txt", "not a weight file");
    ProgramOptions options;
    options.environment = {"PATH=/usr/bin:/bin", "LC_ALL=C.UTF-8"};
    options.workingFolder = in.Path().utf8_string();
    const ProgramRun zip64 = RunProgram({"/usr/bin/zip", "-q", "-r", "-fz", "zip64.zip", "Takeout"}, options);
    ASSERT_EQ(zip64.exitCode, 0) << zip64.err;
    const ProgramRun locked =
        RunProgram({"/usr/bin/zip", "-q", "-r", "-P", "secret", "locked.zip", "Takeout"}, options);
    ASSERT_EQ(locked.exitCode, 0) << locked.err;
    ASSERT_NE(ReadBytes(in / "zip64.zip").find(std::string("PK\x06\x06", 4)), std::string::npos);

    const ArchiveContents contents = ReadArchive(in / "zip64.zip");
    ASSERT_EQ(contents.files.size(), 1u);
    EXPECT_EQ(contents.files[0].first,
              wxString::FromUTF8("Takeout/Google\xC2\xA0Health/Physical Activity_GoogleData/weight_2026-05-27.csv"));
    EXPECT_EQ(contents.files[0].second, kWeightCsv);
    EXPECT_TRUE(contents.messages.empty());
    EXPECT_EQ(ReadArchive(in / "locked.zip").messages,
              std::vector<wxString>({"This file in the zip archive is protected by a password and cannot be "
                                     "read:\n" +
                                     in / "locked.zip" +
                                     wxString::FromUTF8(": Takeout/Google\xC2\xA0Health/Physical "
                                                        "Activity_GoogleData/weight_2026-05-27.csv")}));
}
#endif

// An entry that would unpack to more than any export holds is refused
// from its header; one whose header says less than it unpacks to is
// damaged, and refused as soon as it gives one byte more than it said.
TEST(ZipArchives, RefusesEntriesThatUnpackTooFar)
{
    const std::string name = "weight-2023-01-01.json";
    const std::string bomb = ZipBytes({{name, "[" + std::string(8 << 20, ' ') + "]"}});
    std::string liar = bomb;
    Put32(liar, LocalHeaderOf(bomb, name) + kLocalSize, 1000);
    Put32(liar, CentralRecordOf(bomb, name) + kCentralSize, 1000);
    std::string huge = ZipBytes({{name, "[]", true}});
    for (std::size_t field : {kCentralSize - 4, kCentralSize})
        Put32(huge, CentralRecordOf(huge, name) + field, 0xC0000000u); // 3 GiB, stored
    ScratchFolder in;
    const wxString refused = "A file in the zip archive unpacks to more than any export holds; it is not read:\n";
    WriteBytes(in / "bomb.zip", bomb);
    WriteBytes(in / "huge.zip", huge);
    WriteBytes(in / "liar.zip", liar);
    EXPECT_EQ(ReadArchive(in / "bomb.zip").messages, std::vector<wxString>({refused + in / "bomb.zip: " + name}));
    EXPECT_EQ(ReadArchive(in / "huge.zip").messages, std::vector<wxString>({refused + in / "huge.zip: " + name}));

    ExportDiscovery discovery;
    discovery.Add(in / "liar.zip");
    ASSERT_EQ(discovery.WeightFiles().size(), 1u);
    const Reading reading = ReadEntry(discovery.WeightFiles()[0]);
    EXPECT_FALSE(reading.ok);
    EXPECT_LE(reading.bytes.size(), std::size_t(1001));
    EXPECT_EQ(reading.messages, std::vector<wxString>({"The zip archive is damaged: this file in it cannot be read:\n" +
                                                       in / "liar.zip: " + name}));
}

// Entries that are not weight files are never unpacked, nor even their
// headers read: with all of them overwritten by rubbish the weight files
// still read as they were, with no message.
TEST(ZipArchives, NeverTouchesEntriesThatAreNotWeightFiles)
{
    std::vector<ZipItem> items;
    for (int i = 0; i < 50; ++i)
    {
        items.push_back({"Takeout/Fitbit/Other/steps-" + std::to_string(i) + ".json", std::string(300, 'a' + i % 26)});
        if (i % 10 == 0)
            items.push_back({"Takeout/Fitbit/Global Export Data/weight-2023-01-" + std::to_string(10 + i / 10) + ".json",
                             FitbitJson(1 + i / 10, 3)});
    }
    std::string zip = ZipBytes(items);
    const std::size_t directory = CentralRecordOf(zip, items[0].name);
    for (const ZipItem& item : items)
    {
        if (item.name.find("steps-") == std::string::npos)
            continue;
        const std::size_t start = LocalHeaderOf(zip, item.name);
        const std::size_t end = std::min(zip.find(std::string("PK\x03\x04", 4), start + 4), directory);
        zip.replace(start, end - start, std::string(end - start, '\xAA'));
    }
    ScratchFolder in;
    WriteBytes(in / "takeout.zip", zip);
    const ArchiveContents contents = ReadArchive(in / "takeout.zip");
    EXPECT_TRUE(contents.messages.empty());
    ASSERT_EQ(contents.files.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(contents.files[i].second, FitbitJson(1 + i, 3)) << i;
}
} // namespace

// libFuzzer target: arbitrary bytes as a zip archive (central directory,
// local headers, Zip64 records, data descriptors) through the discovery of
// weight files and the entry streams the conversion reads. Beyond not
// crashing: an entry read to its end without an error gives exactly the
// bytes its directory record describes (its size and CRC-32), so that
// nothing damaged is ever taken for an export, and a stream never gives
// more than the limit for its entry. Each entry is read twice, in one
// piece (as the conversion reads it) and in small pieces (as a line reader
// does): both must end the same way with the same bytes.

#include "FuzzToolkit.h"
#include "ExportDiscovery.h"
#include "ZipDirectory.h"
#include "ZipEntryLimits.h"
#include "ZipEntryLocation.h"

#include <wx/ffile.h>

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <unistd.h>

namespace
{
wxString ArchivePath()
{
    const char* folder = std::getenv("TMPDIR");
    return wxString::Format("%s/quillory-fuzz-%ld.zip", folder ? folder : "/tmp", static_cast<long>(getpid()));
}

// The directory's records by the text the discovery names entries with.
std::multimap<wxString, ZipDirectory::Record> RecordsOf(const wxString& path)
{
    std::multimap<wxString, ZipDirectory::Record> records;
    wxFFile file(path, "rb");
    if (file.IsOpened())
        ZipDirectory::Read(file, [&](const ZipDirectory::Record& record) {
            records.emplace(ZipEntryNameText(record.name), record);
        });
    return records;
}

// One of the records of that name gives these bytes.
bool Described(const std::multimap<wxString, ZipDirectory::Record>& records, const wxString& name,
               const std::string& bytes)
{
    const uLong crc = crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(bytes.data()),
                            static_cast<uInt>(bytes.size()));
    const auto range = records.equal_range(name);
    for (auto record = range.first; record != range.second; ++record)
    {
        if (record->second.size == static_cast<std::int64_t>(bytes.size()) && record->second.crc == crc)
            return true;
    }
    return false;
}
struct Reading
{
    std::string bytes;
    bool complete = false; // read to its end without an error
};

// Reads the entry `piece` bytes at a time; with no piece given, in one
// block of its length and a byte more.
Reading ReadEntry(const ExportFile& file, std::size_t piece = 0)
{
    Reading reading;
    const std::unique_ptr<wxInputStream> stream = file.Open();
    if (!stream)
        return reading;
    if (piece == 0)
        piece = static_cast<std::size_t>(std::min<wxFileOffset>(stream->GetLength() + 1, 1 << 20));
    std::string block(piece, '\0');
    while (stream->Read(&block[0], piece).LastRead() > 0)
    {
        reading.bytes.append(block, 0, stream->LastRead());
        if (static_cast<std::int64_t>(reading.bytes.size()) > ZipEntryLimits::kMaxSize)
            std::abort(); // more than any entry may give
    }
    reading.complete = stream->GetLastError() == wxSTREAM_EOF;
    return reading;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = StartToolkit();
    static const wxString path = ArchivePath();
    (void)started;

    {
        wxFFile file(path, "wb");
        if (!file.IsOpened() || file.Write(data, size) != size)
            std::abort();
    }
    ExportDiscovery found;
    found.Add(path);
    const std::multimap<wxString, ZipDirectory::Record> records = RecordsOf(path);
    for (const auto* files : {&found.WeightFiles(), &found.BodyFatFiles()})
    {
        for (const ExportFile& file : *files)
        {
            const Reading whole = ReadEntry(file);
            if (whole.complete && !Described(records, file.EntryName(), whole.bytes))
                std::abort(); // bytes that fail their check read as if whole
            const Reading pieces = ReadEntry(file, 61);
            if (pieces.complete != whole.complete || (whole.complete && pieces.bytes != whole.bytes))
                std::abort(); // the two ways of reading disagree
        }
    }
    std::remove(path.fn_str());
    return 0;
}

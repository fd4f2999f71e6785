// The floor the Apple Health reader is measured against: a bare Expat pass
// over export.xml that only counts its Record elements. Given the Health
// app's export.zip, it unpacks the entry apple_health_export/export.xml with
// zlib as it parses, a block at a time, and checks its size and CRC-32
// against the archive's directory, as any reader of the archive must.
//
//   quillory-xml-floor export.xml | export.zip
//
// Prints the number of Record elements and of bytes parsed; exits with 1
// when the file cannot be read or is not well-formed XML.
#include <expat.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Serves both as the space asked of Expat for each block and as the size of the packed input
// buffer; it is an int because Expat takes its lengths as int.
constexpr int kBlock = 256 * 1024;
const char kEntryName[] = "apple_health_export/export.xml";

struct Count {
    unsigned long long records = 0;
};

// Expat calls this at every start tag, whatever its depth, with the pointer given to
// XML_SetUserData as `data`. The name must match exactly, case included, and an empty element
// counts once.
void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** /*attributes*/) {
    if (std::strcmp(name, "Record") == 0)
        ++static_cast<Count*>(data)->records;
}

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;
using Parser = std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)>;

// The constant false lets a caller report and give up in one statement. Messages go to standard
// error, so standard output holds nothing but the result line.
bool Fail(const std::string& message) {
    std::fprintf(stderr, "quillory-xml-floor: %s\n", message.c_str());
    return false;
}

// Must run before the parser is used again, as it reads the parser's current error and position.
// Expat counts lines from 1 but columns from 0.
bool ParseError(XML_Parser parser) {
    return Fail(std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " at line "
                + std::to_string(XML_GetCurrentLineNumber(parser)) + ", column "
                + std::to_string(XML_GetCurrentColumnNumber(parser)));
}

// Hands a block that Expat's buffer holds to the parser.
bool Feed(XML_Parser parser, int length, bool last) {
    // ParseError runs only when the parse fails, and its false becomes the result. The length may
    // not exceed what the preceding XML_GetBuffer asked for.
    return XML_ParseBuffer(parser, length, last ? 1 : 0) == XML_STATUS_OK || ParseError(parser);
}

// Reads straight into Expat's own buffer, so no block is copied. The end of the file shows as a
// read of 0 bytes, which is still handed over, marked as last: only then does Expat report a
// document that stops before its root element is closed. A 300,000-byte file takes three rounds:
// 262,144, 37,856 and 0 bytes.
bool ParsePlain(std::FILE* file, XML_Parser parser, unsigned long long& bytes) {
    for (;;) {
        void* buffer = XML_GetBuffer(parser, kBlock);
        if (buffer == nullptr)
            return Fail("out of memory");
        const size_t got = std::fread(buffer, 1, kBlock, file);
        // A short read alone is normal just before the end of the file; ferror tells it from a
        // failed read.
        if (got < static_cast<size_t>(kBlock) && std::ferror(file))
            return Fail("cannot read the file");
        bytes += got;
        if (!Feed(parser, static_cast<int>(got), got == 0))
            return false;
        if (got == 0)
            return true;
    }
}

// Builds the number from its last byte down, so the result does not depend on the machine's byte
// order or on alignment: the bytes 50 4b 03 04 give 0x04034b50.
uint64_t Little(const unsigned char* p, int size) {
    uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | p[i];
    return value;
}

// What the central directory says of the entry. Sizes and offset are 64 bits wide because a Zip64
// extra field may replace the 32-bit values read first.
struct Entry {
    uint16_t method = 0;
    uint32_t crc = 0;
    uint64_t packed = 0;
    uint64_t size = 0;
    uint64_t localHeader = 0;
};

// A short read counts as failure. The file is left just past the bytes read, so a caller that goes
// on reading in sequence has to seek first.
bool ReadAt(std::FILE* file, uint64_t offset, void* into, size_t length) {
    return fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0 && std::fread(into, 1, length, file) == length;
}

// Finds the entry in the central directory (Zip64 sizes and offsets too).
bool FindEntry(std::FILE* file, Entry& entry) {
    if (fseeko(file, 0, SEEK_END) != 0)
        return Fail("cannot seek in the archive");
    const uint64_t end = static_cast<uint64_t>(ftello(file));
    // The end record is 22 bytes and may be followed by a comment of up to 65,535, so it starts
    // within the last 65,557 bytes. A smaller file is read whole.
    const uint64_t tail = end < 65557 ? end : 65557;
    std::vector<unsigned char> last(tail);
    if (!ReadAt(file, end - tail, last.data(), tail))
        return Fail("cannot read the archive's end");
    // Searches backwards from the last place where a whole end record fits, one byte at a time for
    // as long as a comment pushes it forward. The loop stops at 0 without testing that position,
    // so the check after it does; that check looks at the length first, as a tail under 22 bytes
    // may have nothing to read.
    size_t at = tail >= 22 ? tail - 22 : 0;
    while (at > 0 && Little(&last[at], 4) != 0x06054b50)
        --at;
    if (tail < 22 || Little(&last[at], 4) != 0x06054b50)
        return Fail("not a zip archive");
    uint64_t count = Little(&last[at + 10], 2);
    uint64_t directorySize = Little(&last[at + 12], 4);
    uint64_t directory = Little(&last[at + 16], 4);
    // An offset of all ones means that the real one is in the Zip64 end record. Its 20-byte
    // locator sits directly before the ordinary end record and holds the record's offset 8 bytes
    // in, hence `at - 12`.
    if (directory == 0xffffffff && at >= 20 && Little(&last[at - 20], 4) == 0x07064b50) {
        unsigned char record[56];
        if (!ReadAt(file, Little(&last[at - 12], 8), record, sizeof record) || Little(record, 4) != 0x06064b50)
            return Fail("damaged Zip64 end record");
        count = Little(record + 32, 8);
        directorySize = Little(record + 40, 8);
        directory = Little(record + 48, 8);
    }
    std::vector<unsigned char> records(directorySize);
    if (!ReadAt(file, directory, records.data(), records.size()))
        return Fail("cannot read the archive's directory");
    size_t p = 0;
    for (uint64_t i = 0; i < count && p + 46 <= records.size(); ++i) {
        const unsigned char* r = &records[p];
        const size_t nameLength = Little(r + 28, 2), extraLength = Little(r + 30, 2), commentLength = Little(r + 32, 2);
        // Checked before the name and extra field are touched, since their lengths come from the
        // file. The comment is only skipped, and the loop's own condition then tests where the
        // next record starts.
        if (Little(r, 4) != 0x02014b50 || p + 46 + nameLength + extraLength > records.size())
            return Fail("damaged directory");
        const std::string name(reinterpret_cast<const char*>(r + 46), nameLength);
        if (name == kEntryName) {
            entry.method = static_cast<uint16_t>(Little(r + 10, 2));
            entry.crc = static_cast<uint32_t>(Little(r + 16, 4));
            entry.packed = Little(r + 20, 4);
            entry.size = Little(r + 24, 4);
            entry.localHeader = Little(r + 42, 4);
            const unsigned char* extra = r + 46 + nameLength;
            for (size_t e = 0; e + 4 <= extraLength;) {
                const size_t id = Little(extra + e, 2), length = Little(extra + e + 2, 2);
                const unsigned char* field = extra + e + 4;
                if (id == 1) {
                    size_t f = 0;
                    // The Zip64 field holds only the values that are all ones in the directory
                    // record, in this fixed order, so `f` moves on only when one is taken. With
                    // size and offset all ones but the packed size not, the size comes from bytes
                    // 0 to 7 and the offset from bytes 8 to 15.
                    for (uint64_t* value : {&entry.size, &entry.packed, &entry.localHeader})
                        if (*value == 0xffffffff && f + 8 <= length) {
                            *value = Little(field + f, 8);
                            f += 8;
                        }
                }
                e += 4 + length;
            }
            return true;
        }
        p += 46 + nameLength + extraLength + commentLength;
    }
    return Fail(std::string("no ") + kEntryName + " in the archive");
}

// Unpacks into Expat's buffer, running the CRC over each block before parsing it. `bytes` must
// come in as 0, because it is compared with the entry's size at the end.
bool ParseZipped(std::FILE* file, XML_Parser parser, unsigned long long& bytes) {
    Entry entry;
    if (!FindEntry(file, entry))
        return false;
    unsigned char local[30];
    if (!ReadAt(file, entry.localHeader, local, sizeof local) || Little(local, 4) != 0x04034b50)
        return Fail("damaged local header");
    // The name and extra lengths are taken from the local header, as its extra field can differ
    // from the directory's. With the 30-character name and no extra field, the data starts 60
    // bytes past the header.
    if (fseeko(file, static_cast<off_t>(entry.localHeader + 30 + Little(local + 26, 2) + Little(local + 28, 2)),
               SEEK_SET) != 0)
        return Fail("cannot seek to the entry");
    if (entry.method != 8 && entry.method != 0)
        return Fail("the entry is packed in a way zlib does not unpack");
    z_stream stream{};
    // Negative window bits select raw deflate, the form zip entries hold, with no zlib header or
    // checksum around it. From here on failures break out of the loops rather than return, so that
    // inflateEnd is reached.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return Fail("zlib cannot start");
    std::vector<unsigned char> packed(kBlock);
    uint64_t packedLeft = entry.packed;
    uLong crc = crc32(0L, Z_NULL, 0);
    bool ok = true, finished = false;
    while (ok && !finished) {
        auto* buffer = static_cast<unsigned char*>(XML_GetBuffer(parser, kBlock));
        if (buffer == nullptr) {
            ok = Fail("out of memory");
            break;
        }
        stream.next_out = buffer;
        stream.avail_out = kBlock;
        // Fills Expat's block whole, reading packed bytes as inflate needs them.
        while (stream.avail_out > 0 && !finished) {
            // Refills only once the previous input is used up, as it reuses the same buffer.
            // `packedLeft` counts what is still in the file and keeps reads from running into the
            // next entry.
            if (stream.avail_in == 0 && packedLeft > 0) {
                const size_t want = packedLeft < packed.size() ? packedLeft : packed.size();
                if (std::fread(packed.data(), 1, want, file) != want) {
                    ok = Fail("the archive ends inside the entry");
                    break;
                }
                packedLeft -= want;
                stream.next_in = packed.data();
                stream.avail_in = static_cast<uInt>(want);
            }
            // A stored entry has no end marker, so it is finished when its counted bytes are used
            // up. The stream serves here only as a pair of cursors.
            if (entry.method == 0) {
                const uInt n = stream.avail_in < stream.avail_out ? stream.avail_in : stream.avail_out;
                std::memcpy(stream.next_out, stream.next_in, n);
                stream.next_in += n, stream.avail_in -= n, stream.next_out += n, stream.avail_out -= n;
                stream.total_out += n;
                finished = packedLeft == 0 && stream.avail_in == 0;
            } else {
                const int status = inflate(&stream, Z_NO_FLUSH);
                finished = status == Z_STREAM_END;
                if (status != Z_OK && !finished) {
                    ok = Fail("the entry's packed data is damaged");
                    break;
                }
                if (!finished && stream.avail_in == 0 && packedLeft == 0) {
                    ok = Fail("the entry's packed data ends early");
                    break;
                }
            }
        }
        if (!ok)
            break;
        const int length = kBlock - static_cast<int>(stream.avail_out);
        crc = crc32(crc, buffer, static_cast<uInt>(length));
        bytes += static_cast<unsigned long long>(length);
        // The last block may hold 0 bytes, when the end turns up only after a full block; it is
        // still fed, to close the document.
        ok = Feed(parser, length, finished);
    }
    inflateEnd(&stream);
    // Comes after parsing, so malformed XML is reported before a checksum mismatch.
    if (ok && (bytes != entry.size || crc != entry.crc))
        ok = Fail("the entry's size or CRC-32 differs from the archive's directory");
    return ok;
}

// Rewinds in either case, so that ParsePlain starts at the first byte. A file under four bytes
// counts as plain XML.
bool IsZip(std::FILE* file) {
    unsigned char magic[4] = {};
    const bool zip = std::fread(magic, 1, 4, file) == 4 && Little(magic, 4) == 0x04034b50;
    std::rewind(file);
    return zip;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: quillory-xml-floor export.xml|export.zip\n");
        return 2;
    }
    File file(std::fopen(argv[1], "rb"), &std::fclose);
    if (!file) {
        std::fprintf(stderr, "quillory-xml-floor: cannot open %s\n", argv[1]);
        return 1;
    }
    Parser parser(XML_ParserCreate(nullptr), &XML_ParserFree);
    Count count;
    XML_SetUserData(parser.get(), &count);
    XML_SetStartElementHandler(parser.get(), OnStart);
    unsigned long long bytes = 0;
    const bool ok = IsZip(file.get()) ? ParseZipped(file.get(), parser.get(), bytes)
                                      : ParsePlain(file.get(), parser.get(), bytes);
    // The reason has already been printed where the failure arose.
    if (!ok)
        return 1;
    std::printf("records=%llu bytes=%llu\n", count.records, bytes);
    return 0;
}

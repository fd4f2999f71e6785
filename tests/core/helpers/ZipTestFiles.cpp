/*
 * Builds zip archives in memory and finds the places in their bytes that tests alter. ZipBytes
 * writes the archive, LocalHeaderOf or CentralRecordOf gives the start of an entry's record, and
 * Put16 or Put32 overwrites a field at that start plus a field offset. The writes replace bytes
 * without changing the length, so positions found earlier stay valid. FitbitJson supplies contents
 * for such entries.
 */
#include "ZipTestFiles.h"

#include <wx/mstream.h>
#include <wx/zipstrm.h>

#include <cstdio>
#include <stdexcept>

namespace
{
std::uint16_t Get16(const std::string& zip, std::size_t offset)
{
    // Going through unsigned char stops bytes from 0x80 up being sign-extended; 0x34 0x12 reads as
    // 0x1234.
    return static_cast<std::uint16_t>(static_cast<unsigned char>(zip[offset]) |
                                      static_cast<unsigned char>(zip[offset + 1]) << 8);
}

// The record with `signature` whose name (length at `lengthOffset`, text
// at `nameOffset`) is `name`.
std::size_t FindRecord(const std::string& zip, const std::string& signature, std::size_t lengthOffset,
                       std::size_t nameOffset, const std::string& name)
{
    for (std::size_t at = zip.find(signature); at != std::string::npos; at = zip.find(signature, at + 1))
    {
        // The bounds check comes first and covers the length field too, which lies before the
        // name. The signature can also occur by chance in packed data, so length and name must
        // match or the search goes on.
        if (at + nameOffset + name.size() <= zip.size() && Get16(zip, at + lengthOffset) == name.size() &&
            zip.compare(at + nameOffset, name.size(), name) == 0)
            return at;
    }
    throw std::runtime_error("no zip record for " + name);
}
} // namespace

std::string ZipBytes(const std::vector<ZipItem>& items, bool zip64)
{
    wxMemoryOutputStream memory;
    {
        wxZipOutputStream zip(memory, 9, wxConvUTF8);
        if (zip64)
            zip.SetFormat(wxZIP_FORMAT_ZIP64);
        for (const ZipItem& item : items)
        {
            wxZipEntry* entry = new wxZipEntry();
            entry->SetName(wxString::FromUTF8(item.name), wxPATH_UNIX);
            entry->SetMethod(item.stored ? wxZIP_METHOD_STORE : wxZIP_METHOD_DEFLATE);
            // PutNextEntry takes ownership of the entry, so it is not deleted here.
            if (!zip.PutNextEntry(entry) || !zip.Write(item.bytes.data(), item.bytes.size()))
                throw std::runtime_error("cannot zip " + item.name);
        }
        // Close writes the central directory; bytes copied before it would be an incomplete
        // archive.
        if (!zip.Close())
            throw std::runtime_error("cannot finish the zip archive");
    }
    std::string bytes(memory.GetLength(), '\0');
    memory.CopyTo(&bytes[0], bytes.size());
    return bytes;
}

std::size_t LocalHeaderOf(const std::string& zip, const std::string& name)
{
    return FindRecord(zip, std::string("PK\x03\x04", 4), 26, 30, name);
}

std::size_t CentralRecordOf(const std::string& zip, const std::string& name)
{
    return FindRecord(zip, std::string("PK\x01\x02", 4), 28, 46, name);
}

void Put16(std::string& zip, std::size_t offset, std::uint16_t value)
{
    zip[offset] = static_cast<char>(value & 0xFF);
    zip[offset + 1] = static_cast<char>(value >> 8);
}

void Put32(std::string& zip, std::size_t offset, std::uint32_t value)
{
    // Low half first: 0x12345678 is stored as 78 56 34 12.
    Put16(zip, offset, static_cast<std::uint16_t>(value & 0xFFFF));
    Put16(zip, offset + 2, static_cast<std::uint16_t>(value >> 16));
}

std::string FitbitJson(int firstDay, int days)
{
    std::string text = "[";
    for (int day = firstDay; day < firstDay + days; ++day)
    {
        // Day 3 gives weight 180.3, date 01/03/23 and time 07:03:00. With no days the result is
        // "[]".
        char record[160];
        std::snprintf(record, sizeof record,
                      "%s{\"logId\": %d, \"weight\": %.1f, \"bmi\": 26.4, \"date\": \"01/%02d/23\", "
                      "\"time\": \"07:%02d:00\", \"source\": \"Aria\"}",
                      day == firstDay ? "" : ", ", day, 180.0 + day / 10.0, day, day);
        text += record;
    }
    return text + "]";
}

/*
 * Turns a parsed JSON array into CSV text and writes it through WeighInFileWriter::SaveWith.
 * SaveCSVFile puts the byte-order mark first, then WriteWeightRecords adds the header and the
 * formatted lines. Any failed write returns false up to SaveWith, which then does not commit.
 */
#include "WeightCsvWriter.h"

#include "ByteOrderMark.h"
#include "WeightLineFormatter.h"

#include <wx/ffile.h>

#include <cstring>

using nlohmann::ordered_json;

namespace
{
// Lines are gathered and written in blocks of about this size.
const std::size_t kWriteBlock = 64 * 1024;

bool WriteBytes(wxFFile& file, const char* bytes, std::size_t size)
{
    return file.Write(bytes, size) == size;
}
} // namespace

// m_file keeps a reference to m_format, so m_format must stay declared before it.
WeightCsvWriter::WeightCsvWriter(const ConversionOptions& options)
    : m_options(options), m_format(options.includeTime), m_file(m_format)
{
}

bool WeightCsvWriter::SaveCSVFile(wxString path, const ordered_json& doc)
{
    if (!doc.is_array())
        return false;
    return WeighInFileWriter::SaveWith(path, true, [&](wxFFile& file) {
               return WriteBytes(file, kUtf8ByteOrderMark.data(), kUtf8ByteOrderMark.size()) &&
                      WriteWeightRecords(file, doc);
           }) == AtomicFileWriter::Result::Done;
}

bool WeightCsvWriter::WriteWeightRecords(wxFFile& file, const ordered_json& doc)
{
    const char* header = CsvWeighInFormat::kHeader;
    if (!WriteBytes(file, header, std::strlen(header)))
        return false;
    if (!doc.is_array())
        return true;
    WeightLineFormatter formatter(m_options, m_format);
    std::string lines;
    for (const ordered_json& record : doc)
    {
        formatter.AppendRecord(record, lines);
        // Checked after each whole record, so a block may exceed 65,536 bytes but never splits a
        // line.
        if (lines.size() >= kWriteBlock)
        {
            if (!WriteBytes(file, lines.data(), lines.size()))
                return false;
            lines.clear();
        }
    }
    // Writes the remainder; with none left, 0 of 0 bytes counts as success.
    return WriteBytes(file, lines.data(), lines.size());
}

#include "WeightCsvWriter.h"

#include "AtomicFileWriter.h"
#include "WeightLineFormatter.h"
#include "orvwxFileCommon.h"

#include <wx/ffile.h>
#include <wx/log.h>

using nlohmann::ordered_json;

namespace
{
const char kByteOrderMark[] = "\xEF\xBB\xBF";
const char kHeader[] = "Body\r\nDate,Weight,BMI,Fat\r\n";
// Lines are gathered and written in blocks of about this size.
const std::size_t kWriteBlock = 64 * 1024;

bool WriteBytes(wxFFile& file, const std::string& bytes)
{
    return file.Write(bytes.data(), bytes.size()) == bytes.size();
}

bool WriteByteOrderMark(wxFFile& file)
{
    return file.Write(kByteOrderMark, sizeof kByteOrderMark - 1) == sizeof kByteOrderMark - 1;
}
} // namespace

WeightCsvWriter::WeightCsvWriter(const ConversionOptions& options) : m_options(options)
{
}

WeightCsvWriter::~WeightCsvWriter()
{
    const wxLogNull quiet;
    m_early.reset();
}

bool WeightCsvWriter::SaveCSVFile(wxString path, const ordered_json& doc)
{
    if (!doc.is_array())
        return false;
    return Save(path, true, [&](wxFFile& file) { return WriteWeightRecords(file, doc); }) ==
           AtomicFileWriter::Result::Done;
}

AtomicFileWriter::Result WeightCsvWriter::SaveCSVLines(const wxString& path, const std::string& lines,
                                                       bool replaceExisting)
{
    if (m_early)
        return FinishEarly(lines);
    return Save(path, replaceExisting, [&](wxFFile& file) { return WriteHeader(file) && WriteBytes(file, lines); });
}

bool WeightCsvWriter::WriteEarly(const wxString& path, bool replaceExisting, const std::string& lines)
{
    const wxLogNull quiet;
    if (!m_early)
    {
        auto writer = std::make_unique<AtomicFileWriter>(path, replaceExisting);
        if (writer->Open() != AtomicFileWriter::Result::Done)
            return false;
        m_early = std::move(writer);
        m_earlyFailed = !(WriteByteOrderMark(m_early->File()) && WriteHeader(m_early->File()));
    }
    m_earlyFailed = m_earlyFailed || !WriteBytes(m_early->File(), lines);
    return !m_earlyFailed;
}

// A name taken meanwhile is TargetTaken, unlogged, as SaveCSVLines gives
// it; any other failure is left to writing the file again.
AtomicFileWriter::Result WeightCsvWriter::FinishEarly(const std::string& lines)
{
    using Result = AtomicFileWriter::Result;
    const wxLogNull quiet;
    Result result = m_earlyFailed || !WriteBytes(m_early->File(), lines) ? Result::Failed : m_early->Commit();
    m_earlyFailed = result != Result::Done && result != Result::TargetTaken;
    m_early.reset();
    return m_earlyFailed ? Result::Failed : result;
}

bool WeightCsvWriter::WriteWeightRecords(wxFFile& file, const ordered_json& doc)
{
    if (!WriteHeader(file))
        return false;
    if (!doc.is_array())
        return true;
    WeightLineFormatter formatter(m_options.includeTime);
    std::string lines;
    for (const ordered_json& record : doc)
    {
        formatter.AppendRecord(record, lines);
        if (lines.size() >= kWriteBlock)
        {
            if (!WriteBytes(file, lines))
                return false;
            lines.clear();
        }
    }
    return WriteBytes(file, lines);
}

bool WeightCsvWriter::WriteHeader(wxFFile& file)
{
    return file.Write(kHeader, sizeof kHeader - 1) == sizeof kHeader - 1;
}

AtomicFileWriter::Result WeightCsvWriter::Save(const wxString& path, bool replaceExisting,
                                               const std::function<bool(wxFFile&)>& writeContent)
{
    using Result = AtomicFileWriter::Result;
    AtomicFileWriter writer(path, replaceExisting);
    Result result = writer.Open();
    if (result == Result::Failed)
        orvFileCommon::OpenFailedMessage(path);
    if (result != Result::Done)
        return result;
    wxFFile& file = writer.File();
    const bool written = WriteByteOrderMark(file) && writeContent(file);
    result = written ? writer.Commit() : Result::Failed;
    if (result == Result::Failed)
        orvFileCommon::FileWriteErrorMessage(path);
    return result;
}

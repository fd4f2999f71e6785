/*
 * Writes an output file as head, body and tail, either in one go or in pieces. Save normally
 * frames the whole body and hands it to SaveWith. Once WriteEarly has opened m_early, Save goes to
 * FinishEarly instead, which adds the last bytes and the tail and commits. m_earlyFailed carries a
 * failed write from one call to the next.
 */
#include "WeighInFileWriter.h"

#include "WeighInFormat.h"
#include "orvwxFileCommon.h"

#include <wx/ffile.h>
#include <wx/log.h>

namespace
{
bool WriteBytes(wxFFile& file, const std::string& bytes)
{
    return bytes.empty() || file.Write(bytes.data(), bytes.size()) == bytes.size();
}
} // namespace

WeighInFileWriter::~WeighInFileWriter()
{
    // Must stand before the reset, so that dropping an unfinished file logs nothing.
    const wxLogNull quiet;
    m_early.reset();
}

AtomicFileWriter::Result WeighInFileWriter::Save(const wxString& path, const std::string& body, bool replaceExisting)
{
    // `path` and `replaceExisting` are not used here: those given to the first WriteEarly hold.
    if (m_early)
        return FinishEarly(body);
    std::string head;
    std::string tail;
    m_format.Frame(body, head, tail);
    return SaveWith(path, replaceExisting, [&](wxFFile& file) {
        return WriteBytes(file, head) && WriteBytes(file, body) && WriteBytes(file, tail);
    });
}

bool WeighInFileWriter::WriteEarly(const wxString& path, bool replaceExisting, const std::string& body)
{
    if (m_format.NeedsWholeBody())
        return false;
    const wxLogNull quiet;
    if (!m_early)
    {
        auto writer = std::make_unique<AtomicFileWriter>(path, replaceExisting);
        // m_early is set only after a successful Open, so a failed one leaves the next Save to
        // write the file whole.
        if (writer->Open() != AtomicFileWriter::Result::Done)
            return false;
        m_early = std::move(writer);
        std::string head;
        std::string tail;
        // An empty body will do, since formats that need the whole one were turned away above.
        m_format.Frame(std::string(), head, tail);
        m_earlyFailed = !WriteBytes(m_early->File(), head);
    }
    // After one failure nothing more is written, as later bytes would follow a gap.
    m_earlyFailed = m_earlyFailed || !WriteBytes(m_early->File(), body);
    return !m_earlyFailed;
}

// A name taken meanwhile is TargetTaken, unlogged, as Save gives it; any
// other failure is left to writing the file again.
AtomicFileWriter::Result WeighInFileWriter::FinishEarly(const std::string& body)
{
    using Result = AtomicFileWriter::Result;
    const wxLogNull quiet;
    std::string head;
    std::string tail;
    m_format.Frame(std::string(), head, tail);
    Result result = m_earlyFailed || !WriteBytes(m_early->File(), body) || !WriteBytes(m_early->File(), tail)
                        ? Result::Failed
                        : m_early->Commit();
    // TargetTaken is a final answer, not a failure: writing the file again would not help.
    m_earlyFailed = result != Result::Done && result != Result::TargetTaken;
    m_early.reset();
    return m_earlyFailed ? Result::Failed : result;
}

AtomicFileWriter::Result WeighInFileWriter::SaveWith(const wxString& path, bool replaceExisting,
                                                     const std::function<bool(wxFFile&)>& writeContent)
{
    using Result = AtomicFileWriter::Result;
    AtomicFileWriter writer(path, replaceExisting);
    Result result = writer.Open();
    if (result == Result::Failed)
        orvFileCommon::OpenFailedMessage(path);
    if (result != Result::Done)
        return result;
    result = writeContent(writer.File()) ? writer.Commit() : Result::Failed;
    if (result == Result::Failed)
        orvFileCommon::FileWriteErrorMessage(path);
    return result;
}

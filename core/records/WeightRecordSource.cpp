#include "WeightRecordSource.h"

#include "InputFile.h"
#include "RecordArrayReader.h"
#include "WeightRecordStream.h"
#include "orvwxJSON.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>

WeightRecordSource::WeightRecordSource(Opener open) : m_open(std::move(open))
{
}

WeightRecordSource::Opener WeightRecordSource::FileOpener(const wxString& path)
{
    return [path = wxFileName(path).GetFullPath()]() -> std::unique_ptr<wxInputStream> {
        wxFFile file;
        if (!InputFile::Open(path, file))
            return nullptr;
        return std::make_unique<wxFFileInputStream>(file.Detach()); // the stream closes it
    };
}

bool WeightRecordSource::Hold(wxInputStream& stream)
{
    // A stream that is not usable is reported by the library parser's
    // reading, as it always was.
    return stream.IsOk() && m_bytes.ReadAll(stream);
}

WeightRecordSource::Result WeightRecordSource::ReadStreamed(WeightRecordStream& records)
{
    const std::unique_ptr<wxInputStream> stream = m_open();
    return stream && orvJSON::ParseJSONFromFile(*stream, records) ? Result::Read : Result::Failed;
}

WeightRecordSource::Result WeightRecordSource::ReadInto(WeightRecordStream& records)
{
    if (m_state == State::Unread)
    {
        const std::unique_ptr<wxInputStream> stream = m_open();
        if (!stream)
            return Result::Failed;
        if (!Hold(*stream))
        {
            m_state = State::Streamed;
            // Nothing was read from a stream that is not usable: it reports
            // itself. One that gave too much is read again.
            if (!stream->IsOk() && stream->GetLastError() != wxSTREAM_EOF)
                return orvJSON::ParseJSONFromFile(*stream, records) ? Result::Read : Result::Failed;
            return ReadStreamed(records);
        }
        // Bytes before a read error (or a zip entry's wrong check sum) are
        // never taken for the document: the library parser reports them as
        // it always did, and the input fails.
        m_readFailed = stream->GetLastError() == wxSTREAM_READ_ERROR || m_bytes.ReadFailed();
        m_state = m_readFailed ? State::Refused : State::Held;
    }
    switch (m_state)
    {
    case State::Held:
        if (RecordArrayReader::Read(m_bytes.Data(), m_bytes.Size(), m_bytes.Capacity(), records))
            return Result::Read;
        m_state = State::Refused;
        return Result::ReadAgain;
    case State::Refused:
    {
        wxMemoryInputStream stream(m_bytes.Data(), m_bytes.Size());
        return orvJSON::ParseJSONFromFile(stream, records) && !m_readFailed ? Result::Read : Result::Failed;
    }
    default:
        return ReadStreamed(records);
    }
}

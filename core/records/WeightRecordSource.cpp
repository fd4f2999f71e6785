#include "WeightRecordSource.h"

#include "InputFile.h"
#include "RecordArrayReader.h"
#include "RecordText.h"
#include "WeightRecordStream.h"
#include "orvwxJSON.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>

#include <cstdio>

WeightRecordSource::WeightRecordSource(Opener open) : m_open(std::move(open))
{
}

namespace
{
// The path as the toolkit writes it, which messages show: no separator
// repeated (and on Windows, the system's separators). Most paths already
// are, and are not taken apart again.
wxString FullPath(const wxString& path)
{
#ifndef __WINDOWS__
    if (path.find("//") == wxString::npos)
        return path;
#endif
    return wxFileName(path).GetFullPath();
}
} // namespace

WeightRecordSource::Opener WeightRecordSource::FileOpener(const wxString& path)
{
    return [path = FullPath(path)]() -> std::unique_ptr<wxInputStream> {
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

// A file on disk is read by simdjson a block at a time, however large.
// One it refuses is held whole, from its start, as any other input, for
// the library parser's reading.
WeightRecordSource::Windows WeightRecordSource::ReadFileWindows(wxInputStream& stream, WeightRecordStream& records)
{
    auto* fileStream = dynamic_cast<wxFFileInputStream*>(&stream);
    FILE* file = fileStream && fileStream->IsOk() ? fileStream->GetFile()->fp() : nullptr;
    long long length = 0;
    if (!file || !InputFile::RegularSize(file, length))
        return Windows::NotAFile;
    const std::size_t blockSize = length < static_cast<long long>(RecordArrayReader::kFileBlockSize)
                                      ? static_cast<std::size_t>(length) + 1
                                      : RecordArrayReader::kFileBlockSize;
    // Read in large blocks: the C library's own buffer would only cost a
    // look at the file and a copy.
    std::setvbuf(file, nullptr, _IONBF, 0);
    RecordText text([file](char* into, std::size_t size) { return InputFile::ReadSome(file, into, size); },
                    blockSize);
    if (RecordArrayReader::Read(text, records))
        return Windows::Read;
    std::rewind(file);
    return Windows::Refused;
}

WeightRecordSource::Result WeightRecordSource::ReadFirst(WeightRecordStream& records)
{
    const std::unique_ptr<wxInputStream> stream = m_open();
    if (!stream)
        return Result::Failed;
    const Windows windows = ReadFileWindows(*stream, records);
    if (windows == Windows::Read)
        return Result::Read;
    const bool held = Hold(*stream);
    // Bytes before a read error (or a zip entry's wrong check sum) are
    // never taken for the document: the library parser reports them as
    // it always did, and the input fails.
    m_readFailed = held && (stream->GetLastError() == wxSTREAM_READ_ERROR || m_bytes.ReadFailed());
    if (windows == Windows::Refused)
    {
        m_state = held ? State::Refused : State::Streamed;
        return Result::ReadAgain;
    }
    if (!held)
    {
        m_state = State::Streamed;
        // Nothing was read from a stream that is not usable: it reports
        // itself. One that gave too much is read again.
        if (!stream->IsOk() && stream->GetLastError() != wxSTREAM_EOF)
            return orvJSON::ParseJSONFromFile(*stream, records) ? Result::Read : Result::Failed;
        return ReadStreamed(records);
    }
    m_state = m_readFailed ? State::Refused : State::Held;
    return ReadInto(records);
}

WeightRecordSource::Result WeightRecordSource::ReadInto(WeightRecordStream& records)
{
    switch (m_state)
    {
    case State::Unread:
        return ReadFirst(records);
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
    case State::Streamed:
        break;
    }
    return ReadStreamed(records);
}

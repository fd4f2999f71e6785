#pragma once

#include "InputBytes.h"

#include <wx/string.h>

#include <functional>
#include <memory>

class WeightRecordStream;
class wxInputStream;

// The input of one Fitbit weight file: read once into memory and taken
// apart by simdjson (RecordArrayReader); a text simdjson refuses is read
// again from memory by the library parser, which gives the results and the
// messages it always gave. An input larger than InputBytes holds is read
// by the library parser as it streams in.
class WeightRecordSource
{
public:
    // Opens the input's stream: null, logged, when it cannot be opened.
    using Opener = std::function<std::unique_ptr<wxInputStream>()>;

    explicit WeightRecordSource(Opener open);
    // A file on disk, opened as InputFile opens it.
    static Opener FileOpener(const wxString& path);

    enum class Result
    {
        Read,
        Failed,   // logged: the input cannot be opened or is not JSON
        ReadAgain // refused by simdjson: the next call reads it with the library parser
    };

    // Reads the records into `records`. After ReadAgain, `records` holds
    // part of them: read again into a fresh one, from the start.
    Result ReadInto(WeightRecordStream& records);

private:
    // Reads the whole input into memory; false when it is not held.
    bool Hold(wxInputStream& stream);
    Result ReadStreamed(WeightRecordStream& records);

    enum class State
    {
        Unread,
        Held,
        Refused,  // held, to be read by the library parser
        Streamed  // not held: opened again for each reading
    };
    Opener m_open;
    State m_state = State::Unread;
    bool m_readFailed = false; // the stream ended in an error
    InputBytes m_bytes;
};

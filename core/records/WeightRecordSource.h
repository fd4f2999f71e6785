#pragma once

#include "InputBytes.h"

#include <wx/string.h>

#include <functional>
#include <memory>

class WeightRecordStream;
class wxInputStream;

// The input of one Fitbit weight file, taken apart by simdjson
// (RecordArrayReader): a file a block at a time, any other input (a zip
// entry) held whole in memory. A text simdjson refuses is held whole and
// read again by the library parser, which gives the results and the
// messages it always gave. An input larger than InputBytes holds is then
// read by the library parser as it streams in.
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
    enum class Windows
    {
        NotAFile, // nothing read
        Read,
        Refused // `records` given part of the records; the file rewound
    };
    // Reads a file on disk a block at a time.
    Windows ReadFileWindows(wxInputStream& stream, WeightRecordStream& records);
    Result ReadFirst(WeightRecordStream& records);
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

#pragma once

#include "InputStreamBuffer.h"

#include <string>

class wxInputStream;

// Reads a stream line by line as bytes. A line ends at LF, with a CR
// before it dropped; the last line needs no end. A line longer than the
// limit ends the reading, so that a file that is no text cannot fill the
// memory.
class StreamLineReader
{
public:
    // The stream is read in blocks of `blockSize` bytes.
    StreamLineReader(wxInputStream& stream, std::size_t maxLength, std::size_t blockSize = 64 * 1024);

    enum class Result
    {
        Line,
        End,
        TooLong
    };
    Result Next(std::string& line);

private:
    InputStreamBuffer m_buffer;
    std::size_t m_maxLength;
};

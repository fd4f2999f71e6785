#pragma once

#include <cstddef>
#include <streambuf>
#include <vector>

class wxInputStream;

// A read-only std::streambuf over a toolkit input stream that reads large
// blocks, so that the JSON parser takes its characters from memory instead
// of calling the toolkit stream once per character.
class InputStreamBuffer : public std::streambuf
{
public:
    explicit InputStreamBuffer(wxInputStream& stream, std::size_t blockSize = 64 * 1024);

    // The position (counted from 0) of the first NUL byte read from the
    // stream so far, or -1 when there was none. The JSON parser takes a
    // NUL byte for the end of the input, so it needs checking apart.
    long long FirstNulAt() const { return m_firstNulAt; }

    // Makes the next block of the stream the one read, for a reader that
    // takes the bytes a block at a time: [next, last). False at the end.
    bool NextBlock(const char*& next, const char*& last);

protected:
    int_type underflow() override;

private:
    wxInputStream& m_stream;
    std::vector<char> m_block;
    long long m_delivered = 0;
    long long m_firstNulAt = -1;
};

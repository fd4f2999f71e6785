#pragma once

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

protected:
    int_type underflow() override;

private:
    wxInputStream& m_stream;
    std::vector<char> m_block;
};

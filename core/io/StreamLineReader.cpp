/*
 * Builds each line byte by byte from the buffer, so that a line may run across blocks.
 */
#include "StreamLineReader.h"

StreamLineReader::StreamLineReader(wxInputStream& stream, std::size_t maxLength, std::size_t blockSize)
    : m_buffer(stream, blockSize), m_maxLength(maxLength)
{
}

StreamLineReader::Result StreamLineReader::Next(std::string& line)
{
    using Traits = std::streambuf::traits_type;
    line.clear();
    Traits::int_type c = m_buffer.sbumpc();
    if (Traits::eq_int_type(c, Traits::eof()))
        return Result::End;
    for (; !Traits::eq_int_type(c, Traits::eof()) && c != '\n'; c = m_buffer.sbumpc())
    {
        // Checked before appending: with a limit of 3, "abc" and LF pass, but a fourth byte, even
        // a CR, gives TooLong.
        if (line.size() == m_maxLength)
            return Result::TooLong;
        line += Traits::to_char_type(c);
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return Result::Line;
}

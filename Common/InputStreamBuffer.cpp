#include "InputStreamBuffer.h"

#include <wx/stream.h>

InputStreamBuffer::InputStreamBuffer(wxInputStream& stream, std::size_t blockSize)
    : m_stream(stream), m_block(blockSize)
{
    setg(m_block.data(), m_block.data(), m_block.data());
}

// A read error ends the input like the end of the file does; the toolkit
// has logged the system's reason, and the parser then reports the text as
// cut short.
InputStreamBuffer::int_type InputStreamBuffer::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    const std::size_t count = m_stream.Read(m_block.data(), m_block.size()).LastRead();
    if (count == 0)
        return traits_type::eof();
    setg(m_block.data(), m_block.data(), m_block.data() + count);
    return traits_type::to_int_type(*gptr());
}

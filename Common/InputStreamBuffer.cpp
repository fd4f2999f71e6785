#include "InputStreamBuffer.h"

#include <wx/stream.h>

#include <cstring>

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
    if (m_firstNulAt < 0)
    {
        if (const void* nul = std::memchr(m_block.data(), '\0', count))
            m_firstNulAt = m_delivered + (static_cast<const char*>(nul) - m_block.data());
    }
    m_delivered += static_cast<long long>(count);
    setg(m_block.data(), m_block.data(), m_block.data() + count);
    return traits_type::to_int_type(*gptr());
}

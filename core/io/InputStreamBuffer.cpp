#include "InputStreamBuffer.h"

#include <wx/stream.h>

#include <cstring>

namespace
{
// The toolkit clears the whole buffer before every read, so a block much
// larger than a small file costs more than reading it: a file whose length
// is known gets a block of its size (and one byte more, to see its end).
std::size_t BlockSizeFor(wxInputStream& stream, std::size_t largest)
{
    const wxFileOffset length = stream.GetLength();
    if (length == wxInvalidOffset || length < 0 || static_cast<unsigned long long>(length) >= largest)
        return largest;
    return static_cast<std::size_t>(length) + 1;
}
} // namespace

InputStreamBuffer::InputStreamBuffer(wxInputStream& stream, std::size_t blockSize)
    : m_stream(stream), m_block(BlockSizeFor(stream, blockSize))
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

bool InputStreamBuffer::NextBlock(const char*& next, const char*& last)
{
    setg(eback(), egptr(), egptr());
    if (underflow() == traits_type::eof())
        return false;
    next = gptr();
    last = egptr();
    return true;
}

#include "InputBytes.h"

#include <wx/stream.h>

#include <cstdlib>
#include <cstring>

void InputBytes::Free::operator()(char* data) const
{
    std::free(data);
}

// realloc: a large block grows in place or has its pages moved, not copied,
// so that growing never holds the input twice; pages not yet written take
// no memory.
bool InputBytes::Grow(std::size_t capacity)
{
    char* grown = static_cast<char*>(std::realloc(m_data.get(), capacity + kPadding));
    if (!grown)
        return false;
    m_data.release();
    m_data.reset(grown);
    m_allocated = capacity;
    return true;
}

bool InputBytes::ReadAll(wxInputStream& stream)
{
    m_size = 0;
    // A file's length is known: one block of its size (and a byte more, to
    // see its end) is read in one call.
    const wxFileOffset length = stream.GetLength();
    std::size_t capacity = length > 0 && length < kMaxSize ? static_cast<std::size_t>(length) + 1 : 64 * 1024;
    if (!Grow(capacity))
        return false;
    for (;;)
    {
        if (m_size == m_allocated)
        {
            if (m_allocated > static_cast<std::size_t>(kMaxSize) || !Grow(m_allocated * 2))
            {
                m_data.reset();
                m_size = m_allocated = 0;
                return false;
            }
        }
        const std::size_t count = stream.Read(m_data.get() + m_size, m_allocated - m_size).LastRead();
        if (count == 0)
            break;
        m_size += count;
    }
    if (m_size > static_cast<std::size_t>(kMaxSize))
    {
        m_data.reset();
        m_size = m_allocated = 0;
        return false;
    }
    std::memset(m_data.get() + m_size, 0, kPadding);
    return true;
}

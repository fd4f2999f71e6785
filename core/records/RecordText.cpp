#include "RecordText.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace
{
// simdjson reads up to this many bytes past a text's end.
constexpr std::size_t kPadding = 64;
} // namespace

void RecordText::Free::operator()(char* block) const
{
    std::free(block);
}

RecordText::RecordText(char* data, std::size_t size, std::size_t capacity)
    : m_data(data), m_size(size), m_capacity(capacity), m_failed(std::memchr(data, '\0', size) != nullptr)
{
}

RecordText::RecordText(Reader read, std::size_t blockSize)
    : m_read(std::move(read)), m_block(static_cast<char*>(std::malloc(blockSize + kPadding))),
      m_blockSize(blockSize), m_complete(false)
{
    if (!m_block)
        throw std::bad_alloc();
    m_data = m_block.get();
    m_capacity = blockSize + kPadding;
    ClearPadding();
}

// simdjson may look at a few bytes past what was read: they are made
// defined, the rest of the block is not cleared.
void RecordText::ClearPadding()
{
    std::memset(m_data + m_size, 0, kPadding);
}

bool RecordText::ReadMore(std::size_t& from)
{
    if (m_complete || m_failed)
        return false;
    if (from > 0)
    {
        m_size -= from;
        std::memmove(m_data, m_data + from, m_size);
        from = 0;
    }
    if (m_size == m_blockSize)
        return false;
    const long long count = m_read(m_data + m_size, m_blockSize - m_size);
    if (count < 0 || std::memchr(m_data + m_size, '\0', static_cast<std::size_t>(count > 0 ? count : 0)))
    {
        m_failed = true;
        return false;
    }
    if (count == 0)
    {
        m_complete = true;
        return false;
    }
    m_size += static_cast<std::size_t>(count);
    ClearPadding();
    return true;
}

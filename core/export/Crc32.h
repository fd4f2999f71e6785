#pragma once

#include <cstddef>
#include <cstdint>

// The CRC-32 of zip archives (the polynomial of ISO 3309, reflected), taken
// over bytes as they come.
class Crc32
{
public:
    void Add(const void* bytes, std::size_t count);
    std::uint32_t Value() const { return ~m_state; }

private:
    std::uint32_t m_state = 0xFFFFFFFFu;
};

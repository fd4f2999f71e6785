/*
 * Folds bytes into a running checksum by table lookup, so data added in pieces gives the same
 * result as in one call.
 */
#include "Crc32.h"

#include <array>

namespace
{
std::array<std::uint32_t, 256> MakeTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t index = 0; index < 256; ++index)
    {
        std::uint32_t value = index;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 1) ? 0xEDB88320u ^ (value >> 1) : value >> 1;
        table[index] = value;
    }
    return table;
}
} // namespace

void Crc32::Add(const void* bytes, std::size_t count)
{
    // Built on the first call, then shared by every Crc32 object.
    static const std::array<std::uint32_t, 256> table = MakeTable();
    const unsigned char* next = static_cast<const unsigned char*>(bytes);
    for (std::size_t index = 0; index < count; ++index)
        m_state = table[(m_state ^ next[index]) & 0xFF] ^ (m_state >> 8);
}

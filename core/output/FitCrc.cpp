/*
 * Computes the checksum bit by bit, without a lookup table.
 */
#include "FitCrc.h"

namespace FitCrc
{
// Pass the last result back as crc to continue over more data; size 0 returns it unchanged.
std::uint16_t Update(std::uint16_t crc, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t index = 0; index < size; ++index)
    {
        crc ^= bytes[index];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001) : static_cast<std::uint16_t>(crc >> 1);
    }
    return crc;
}
} // namespace FitCrc

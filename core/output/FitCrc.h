#pragma once

#include <cstddef>
#include <cstdint>

// The 16-bit CRC of the FIT protocol (polynomial 0x8005 reflected, 0xA001,
// starting from 0: CRC-16/ARC), over the file header's first 12 bytes and
// over a whole file.
namespace FitCrc
{
std::uint16_t Update(std::uint16_t crc, const void* data, std::size_t size);
} // namespace FitCrc

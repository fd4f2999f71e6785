#pragma once

#include <cstdint>

// The little-endian fields and record signatures of the zip format that
// both the directory reader and the entry stream read.
namespace ZipBytes
{
constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;

inline std::uint32_t Get16(const unsigned char* at)
{
    return at[0] | static_cast<std::uint32_t>(at[1]) << 8;
}

inline std::uint32_t Get32(const unsigned char* at)
{
    return Get16(at) | Get16(at + 2) << 16;
}
} // namespace ZipBytes

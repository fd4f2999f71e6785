#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// The little-endian fields and record signatures of the zip format that
// both the directory reader and the entry stream read.
namespace ZipBytes
{
constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;

// The local header: its signature, then fixed fields, the lengths of the
// name and of the extra field at its end.
constexpr std::size_t kLocalHeaderSize = 30;
constexpr std::size_t kLocalFlags = 6;
constexpr std::size_t kLocalMethod = 8;
constexpr std::size_t kLocalCrc = 14;
constexpr std::size_t kLocalNameLength = 26;

inline std::uint32_t Get16(const unsigned char* at)
{
    return at[0] | static_cast<std::uint32_t>(at[1]) << 8;
}

inline std::uint32_t Get32(const unsigned char* at)
{
    return Get16(at) | Get16(at + 2) << 16;
}

// Moves `file` to `offset` from its start, past 2 GB too.
inline bool SeekTo(std::FILE* file, std::int64_t offset)
{
#ifdef _WIN32
    return _fseeki64(file, offset, SEEK_SET) == 0;
#else
    return fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0;
#endif
}
} // namespace ZipBytes

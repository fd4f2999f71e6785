#pragma once

#include <cstdint>

// What no real export holds: an entry that would be larger than 1 GiB, or
// that packs more than 100 bytes into each compressed byte once past its
// first MiB (a year of weigh-ins packs about 6; zip "bombs" pack up to
// 1000). Entries beyond these are refused instead of exhausting memory.
namespace ZipEntryLimits
{
constexpr std::int64_t kMaxSize = std::int64_t(1) << 30;
constexpr std::int64_t kMaxRatio = 100;
constexpr std::int64_t kRatioFreeSize = std::int64_t(1) << 20;

// The most bytes an entry of `compressedSize` bytes may give.
inline std::int64_t MaxSizeFor(std::int64_t compressedSize)
{
    const std::int64_t byRatio =
        compressedSize > kMaxSize / kMaxRatio ? kMaxSize : compressedSize * kMaxRatio;
    return byRatio < kRatioFreeSize ? kRatioFreeSize : (byRatio > kMaxSize ? kMaxSize : byRatio);
}
} // namespace ZipEntryLimits

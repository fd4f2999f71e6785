#pragma once

#include <cstdint>
#include <vector>

// The weigh-ins already written, as packed date-and-time numbers
// (WeighInTime::Key) in an open-addressing table: 8 bytes a weigh-in at
// most half full, where a set of date texts took well over 100 bytes each.
class WeighInKeySet
{
public:
    // Adds `key`, which is never 0; false when it was there already.
    bool Insert(std::uint64_t key);

private:
    void Grow();
    static std::size_t Slot(std::uint64_t key, std::size_t mask);

    std::vector<std::uint64_t> m_slots; // 0 marks a free slot
    std::size_t m_count = 0;
};

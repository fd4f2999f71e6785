#include "WeighInKeySet.h"

namespace
{
const std::size_t kFirstSize = 64; // a power of two
} // namespace

// Keys of nearby weigh-ins differ in their low bits only: a multiplicative
// hash spreads them over the table.
std::size_t WeighInKeySet::Slot(std::uint64_t key, std::size_t mask)
{
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> 32) & mask;
}

bool WeighInKeySet::Insert(std::uint64_t key)
{
    if (2 * (m_count + 1) > m_slots.size())
        Grow();
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = Slot(key, mask);; slot = (slot + 1) & mask)
    {
        if (m_slots[slot] == key)
            return false;
        if (m_slots[slot] == 0)
        {
            m_slots[slot] = key;
            ++m_count;
            return true;
        }
    }
}

void WeighInKeySet::Grow()
{
    std::vector<std::uint64_t> old(m_slots.empty() ? kFirstSize : 2 * m_slots.size(), 0);
    old.swap(m_slots);
    const std::size_t mask = m_slots.size() - 1;
    for (const std::uint64_t key : old)
    {
        if (key == 0)
            continue;
        std::size_t slot = Slot(key, mask);
        while (m_slots[slot] != 0)
            slot = (slot + 1) & mask;
        m_slots[slot] = key;
    }
}

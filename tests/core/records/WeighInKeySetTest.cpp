// The set of weigh-ins written keeps every key through its growths: a key
// lost would let a repeat through, a key found that was never added would
// drop a weigh-in.

#include "WeighInKeySet.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(WeighInKeySet, KnowsEveryKeyAddedAndNoOtherThroughEveryGrowth)
{
    WeighInKeySet set;
    // Keys alike in their low bits, as packed dates and times are.
    const auto key = [](std::uint64_t index) { return (index << 17) | 1; };
    const std::uint64_t count = 100000;
    for (std::uint64_t index = 0; index < count; ++index)
        ASSERT_TRUE(set.Insert(key(index))) << index;
    for (std::uint64_t index = 0; index < count; ++index)
        ASSERT_FALSE(set.Insert(key(index))) << index;
    EXPECT_TRUE(set.Insert(key(count)));
    EXPECT_TRUE(set.Insert(2));
}

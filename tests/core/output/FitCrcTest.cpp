// The FIT CRC is CRC-16/ARC: its published check value, and the same
// result whether the bytes come at once or in parts.

#include "FitCrc.h"

#include <gtest/gtest.h>

#include <string>

TEST(FitCrc, GivesTheCheckValueOfCrc16Arc)
{
    const std::string digits = "123456789";
    EXPECT_EQ(FitCrc::Update(0, digits.data(), digits.size()), 0xBB3D);
    const std::uint16_t first = FitCrc::Update(0, digits.data(), 4);
    EXPECT_EQ(FitCrc::Update(first, digits.data() + 4, 5), 0xBB3D);
    EXPECT_EQ(FitCrc::Update(0, digits.data(), 0), 0);
}

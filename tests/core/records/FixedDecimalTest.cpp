#include "FixedDecimal.h"
#include "TestLocale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#if defined(__linux__) && (defined(__x86_64__) || defined(__i386__))
#include <fpu_control.h>
#endif

namespace
{
std::string Fixed2(double value)
{
    std::string out;
    FixedDecimal::AppendFixed2(out, value);
    return out;
}

// printf's "%4.2f", but for the sign of a value written as zero, which
// the program leaves out.
std::string Printf42(double value)
{
    char text[400];
    std::snprintf(text, sizeof text, "%4.2f", value);
    return std::string(text) == "-0.00" ? "0.00" : text;
}

TEST(FixedDecimal, WritesPrintfFourPointTwo)
{
    const std::pair<double, const char*> cases[] = {
        {180.4, "180.40"}, {21.5, "21.50"}, {181, "181.00"}, {0, "0.00"}, {72.345, "72.34"},
        {12345.678, "12345.68"}, {0.005, "0.01"}, {-1, "-1.00"}, {-0.0, "0.00"}, {0.125, "0.12"},
        {0.375, "0.38"}, {2.675, "2.67"}, {1e20, "100000000000000000000.00"}, {-0.004, "0.00"}, {-0.005, "-0.01"},
        {26.600000381469727, "26.60"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(Fixed2(value), expected) << value;
    EXPECT_EQ(Fixed2(1.7976931348623157e308).size(), 309u + 3u);
}

// glibc's printf, in the C locale, is the reference for the rounding.
TEST(FixedDecimal, RoundsLikePrintfOverManyValues)
{
    ScopedProcessLocale plain("C");
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> weights(-50.0, 500.0);
    for (int round = 0; round < 200000; ++round)
    {
        const double value = round % 2 ? weights(random) : static_cast<double>(random() % 100000) / 1000.0;
        ASSERT_EQ(Fixed2(value), Printf42(value)) << value;
    }
    // Every magnitude, subnormals and the largest values included, and the
    // values around 9e16, where the shortcut for ordinary sizes ends.
    for (int round = 0; round < 200000; ++round)
    {
        const std::uint64_t bits = random();
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value))
        {
            ASSERT_EQ(Fixed2(value), Printf42(value)) << bits;
        }
    }
    for (double value = std::nextafter(9e16, 0.0), step = 0; step < 16; ++step)
    {
        ASSERT_EQ(Fixed2(value), Printf42(value)) << value;
        ASSERT_EQ(Fixed2(-value), Printf42(-value)) << value;
        value = std::nextafter(value, 1e17);
    }
}

TEST(FixedDecimal, KeepsTheFullStopUnderAnyProcessLocale)
{
    ScopedProcessLocale german(kGermanLocale);
    ASSERT_EQ(Printf42(180.4), "180,40") << "the locale should use a comma for printf";
    EXPECT_EQ(Fixed2(180.4), "180.40");
}

#if defined(__linux__) && (defined(__x86_64__) || defined(__i386__))
// A thread whose processor rounds to doubles (as Windows starts threads)
// still gets the values printf writes: the exact shortcut is not taken.
TEST(FixedDecimal, StaysExactWhenTheProcessorRoundsToDoubles)
{
    fpu_control_t saved;
    _FPU_GETCW(saved);
    const fpu_control_t doubles = (saved & ~_FPU_EXTENDED) | _FPU_DOUBLE;
    std::vector<std::pair<double, std::string>> wrong;
    _FPU_SETCW(doubles);
    for (int thousandths = 5; thousandths < 2000000 && wrong.size() < 5; thousandths += 10)
    {
        const double value = thousandths / 1000.0;
        std::string text = Fixed2(value);
        if (text != Printf42(value))
            wrong.emplace_back(value, std::move(text));
    }
    _FPU_SETCW(saved);
    for (const auto& [value, text] : wrong)
        ADD_FAILURE() << value << ": " << text << ", printf " << Printf42(value);
}
#endif
} // namespace

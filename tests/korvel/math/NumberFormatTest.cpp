/*
 * Checks the exact text GetNumberWithSuffix returns for tables of inputs, so a changed digit,
 * suffix or rounding step fails the row that covers it. The first table passes the number alone
 * and so pins the default arguments; the second passes all six arguments and varies precision,
 * spacing, suffix style and rounding.
 */
#include "korvel/math/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace korvel::math {
namespace {

// The group and its number of decimals come from the unrounded amount, and rounding does not pick
// them again. So 999999, which is 999.999 thousands, shows as 1000K and not 1.0M, and 99999 keeps
// its decimal as 100.0K while 100000 drops it.
TEST(NumberFormat, TheGamesShortNumbersAtEachSuffixBoundaryAndRoundingEdge) {
    const struct {
        double num;
        const char* shown;
    } cases[] = {
        // Up to 100 a number shows whole; from there to 1000 the group keeps no decimals either.
        {0.0, "0"}, {57.0, "57"}, {57.6, "58"}, {99.5, "100"}, {100.0, "100"}, {100.4, "100"}, {150.4, "150"},
        {999.0, "999"}, {999.5, "1000"},
        // Thousands: one decimal below 100 of them, rounded halves up, then none.
        {1000.0, "1.0K"}, {1234.0, "1.2K"}, {1250.0, "1.3K"}, {9949.0, "9.9K"}, {9999.0, "10.0K"},
        {12345.0, "12.3K"}, {99999.0, "100.0K"}, {100000.0, "100K"}, {123000.0, "123K"}, {999999.0, "1000K"},
        // The suffixes, from the group's first number.
        {1e6, "1.0M"}, {2.5e6, "2.5M"}, {1e9, "1.0B"}, {1e12, "1.0T"}, {1e15, "1.0Q"}, {1e18, "1.0Q"},
        {1e30, "1.0N"}, {1e33, "1.0D"}, {1e36, "1.0UD"}, {1e60, "1.0ND"}, {1e63, "1.0V"}, {1e300, "1.0C"},
        {1e303, "1.0UC"}, {1e306, "1.0DC"},
        // What has no amount to show.
        {-5.0, "0"}, {std::numeric_limits<double>::quiet_NaN(), "0"}, {std::numeric_limits<double>::infinity(), "0"},
        {-std::numeric_limits<double>::infinity(), "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(GetNumberWithSuffix(c.num), c.shown) << c.num;
}

TEST(NumberFormat, PrecisionRoundingAndSuffixOptions) {
    const struct {
        double num;
        // A negative value acts as 0, and 5 pads 1.234 with zeros to 1.23400K.
        int maxPrecision;
        bool useSpace;
        // With -1 the suffix stays bare; 40 wraps it in a size tag, and the optional space goes
        // before the tag. A number without a suffix gets neither, as the 57 row shows.
        int suffixSize;
        bool smallSuffix;
        // Up moves on only when something is left over: 1201 gives 1.3K but 1200 stays at 1.2K.
        // The 1100 row makes sure that 1.1, which has no exact binary form, does not tip over to
        // 1.2K.
        RoundingType rounding;
        const char* shown;
    } cases[] = {
        {1234.0, 2, false, -1, false, RoundingType::Default, "1.23K"},
        {1235.0, 2, false, -1, false, RoundingType::Default, "1.24K"},
        {1234.0, 0, false, -1, false, RoundingType::Default, "1K"},
        {1234.0, 5, false, -1, false, RoundingType::Default, "1.23400K"},
        {1234.0, -3, false, -1, false, RoundingType::Default, "1K"},
        // Thousandths round halves to even before the digits are cut.
        {1234.5, 3, false, -1, false, RoundingType::Default, "1.234K"},
        {1235.5, 3, false, -1, false, RoundingType::Default, "1.236K"},
        {1201.0, 1, false, -1, false, RoundingType::Up, "1.3K"},
        {1200.0, 1, false, -1, false, RoundingType::Up, "1.2K"},
        {1100.0, 1, false, -1, false, RoundingType::Up, "1.1K"},
        {9991.0, 1, false, -1, false, RoundingType::Up, "10.0K"},
        {100.4, 1, false, -1, false, RoundingType::Up, "101"},
        {1299.0, 1, false, -1, false, RoundingType::Down, "1.2K"},
        {9999.0, 1, false, -1, false, RoundingType::Down, "9.9K"},
        {57.9, 1, false, -1, false, RoundingType::Down, "57"},
        {1500.0, 1, false, -1, true, RoundingType::Default, "1.5k"},
        {1e36, 1, false, -1, true, RoundingType::Default, "1.0ud"},
        {1500.0, 1, true, -1, false, RoundingType::Default, "1.5 K"},
        {1500.0, 1, false, 40, false, RoundingType::Default, "1.5<size=40>K</size>"},
        {1500.0, 1, true, 40, false, RoundingType::Default, "1.5 <size=40>K</size>"},
        {57.0, 1, true, 40, false, RoundingType::Default, "57"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetNumberWithSuffix(c.num, c.maxPrecision, c.useSpace, c.suffixSize, c.smallSuffix, c.rounding), c.shown)
            << c.num << " with " << c.maxPrecision << " decimals";
    }
}

}  // namespace
}  // namespace korvel::math

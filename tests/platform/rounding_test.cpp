/*
 * Checks rounding to the nearest integer with ties going to the even neighbour, and integer
 * division that rounds down, against small tables.
 */
#include "platform/rounding.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

// Only an exact half is a tie: 2.5 gives 2, but 2.5001 gives 3.
TEST(RoundingTest, HalvesGoToTheEvenNeighbour) {
    const struct {
        double value;
        int32_t rounded;
    } cases[] = {
        {0.5, 0},   {1.5, 2},   {2.5, 2},   {3.5, 4},     {-0.5, 0},    {-1.5, -2}, {-2.5, -2},
        {2.4999, 2}, {2.5001, 3}, {-2.5001, -3}, {7.0, 7}, {15.36, 15}, {1023.5, 1024}, {1024.5, 1024},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundToInt(c.value), c.rounded) << c.value;
        EXPECT_EQ(RoundHalfEven(c.value), static_cast<double>(c.rounded)) << c.value;
    }
}

// Plain C++ division truncates -7 / 2 to -3; here it must give -4.
TEST(RoundingTest, FloorDivRoundsTowardsMinusInfinity) {
    const struct {
        int64_t a, b, q;
    } cases[] = {
        {7, 2, 3}, {-7, 2, -4}, {7, -2, -4}, {-7, -2, 3}, {8, 2, 4}, {-8, 2, -4}, {0, 5, 0}, {-1, 1024, -1},
        {-1024, 1024, -1}, {-1025, 1024, -2}, {2047, 1024, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(FloorDiv(c.a, c.b), c.q) << c.a << " / " << c.b;
}

}  // namespace
}  // namespace orv

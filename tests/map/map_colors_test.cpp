#include "map/map_colors.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(BlendColor, MixesEachChannelAndRoundsHalvesToEven) {
    struct Case {
        Color a, b;
        int16_t percent;
        Color expected;
    };
    const Case cases[] = {
        {0xFFFFFF, 0x000000, 50, 0x808080},   // 127.5 goes to the even 128
        {0x123456, 0xABCDEF, 100, 0x123456},  // all of a
        {0x123456, 0xABCDEF, 0, 0xABCDEF},    // all of b
        {0x0000FF, 0xFF0000, 25, 0xBF0040},   // red 63.75 -> 64, blue 191.25 -> 191
        {0x808080, 0x000000, 80, 0x666666},   // 102.4 -> 102
        {0x808080, 0xFFFFFF, 70, 0xA6A6A6},   // 76.5 + 89.6 = 166.1 -> 166
    };
    for (const Case& c : cases)
        EXPECT_EQ(BlendColor(c.a, c.b, c.percent), c.expected) << std::hex << c.a << " " << c.b << " " << std::dec << c.percent;
}

TEST(GradientColor, TopWindowGetsTheNormalColourDeeperOnesNearTheGradientColour) {
    // Three windows, F0F0F0 over 808080: s = 1, 2/3, 1/3 of the 112 between.
    const Color expected[] = {0xF0F0F0, 0xCACACA, 0xA5A5A5};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(GradientColor(0xF0F0F0, 0x808080, i, 3), expected[i]) << i;
    // Each channel on its own, and a top colour darker than the deep one.
    EXPECT_EQ(GradientColor(0x000000, 0x3C1E0A, 1, 2), 0x1E0F05);
}

TEST(LabelColor, WhiteOnDarkBlackOnLight) {
    struct Case {
        Color background;
        Color label;
    };
    const Case cases[] = {
        {0x000000, 0xFFFFFF},
        {0xFFFFFF, 0x000000},
        {0x0000FF, 0xFFFFFF},  // pure red: 255 / 7 = 36, dark
        {0x00FF00, 0x000000},  // pure green: 1020 / 7 = 145.7, light
        {0xFF0000, 0xFFFFFF},  // pure blue: 510 / 7 = 72.9, dark
        {0x717171, 0xFFFFFF},  // 113 grey: 113, dark
        {0x808080, 0x000000},  // 128 grey: exactly 128 is light
        {0x7F7F7F, 0xFFFFFF},  // 127: dark
    };
    for (const Case& c : cases) EXPECT_EQ(LabelColorOn(c.background), c.label) << std::hex << c.background;
}

}  // namespace
}  // namespace orv

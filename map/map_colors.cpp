/*
 * Mixes colours channel by channel and picks a readable label colour for a background.
 */
#include "map/map_colors.h"

#include <cmath>
#include "platform/rounding.h"

namespace orv {

namespace {

uint8_t Channel(Color c, int shift) { return static_cast<uint8_t>((c >> shift) & 0xFF); }

}  // namespace

// Percent is the share of a: 100 gives a, 0 gives b, and 25 with channels 200 and 100 gives 125.
// Outside 0 to 100 a channel could spill into its neighbour.
Color BlendColor(Color a, Color b, int16_t percent) {
    // Single precision, as the mixing factor has always been held.
    const float x = static_cast<float>(percent) / 100.0f;
    Color out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const float v = (1.0f - x) * Channel(b, shift) + x * Channel(a, shift);
        out |= static_cast<Color>(RoundHalfEven(v)) << shift;
    }
    return out;
}

// The weights add up to 7, so white stays 255; pure green gives 146, pure red 36.
int32_t Brightness(int32_t blue, int32_t green, int32_t red) {
    return RoundToInt((red + 4.0 * green + 2.0 * blue) / 7.0);
}

Color GradientColor(Color top, Color deep, int32_t index, int32_t count) {
    // Index 0 gives top and index = count gives deep; a count of zero or less gives top without
    // dividing.
    const float s = count > 0 ? 1.0f - static_cast<float>(index) / static_cast<float>(count) : 1.0f;
    Color out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const float v = s * static_cast<float>(Channel(top, shift) - Channel(deep, shift)) + Channel(deep, shift);
        out |= static_cast<Color>(std::floor(v)) << shift;
    }
    return out;
}

Color LabelColorOn(Color c) {
    return Brightness(BlueOf(c), GreenOf(c), RedOf(c)) < 128 ? 0xFFFFFF : 0x000000;
}

}  // namespace orv

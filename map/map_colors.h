#pragma once
#include <cstdint>

#include "platform/image.h"

namespace orv {

// Mixes `percent` (0..100) of a with the rest of b, channel by channel.
Color BlendColor(Color a, Color b, int16_t percent);
// (red + 4 green + 2 blue) / 7, rounded; below 128 is dark.
int32_t Brightness(int32_t blue, int32_t green, int32_t red);
// The colour of the mark of the window at z-order index `index` of `count`:
// `top` for the topmost, nearer `deep` the lower it lies.
Color GradientColor(Color top, Color deep, int32_t index, int32_t count);
// The label colour that reads on a background: white on dark, black on light.
Color LabelColorOn(Color background);

}  // namespace orv

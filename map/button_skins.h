#pragma once
// The pictures of the map's buttons, drawn at the size the screen needs so
// they stay sharp at any DPI. Pixels carry coverage in the high byte.
#include <cstdint>

#include "platform/image.h"

namespace orv {

// A glyph's side and the reset face's side, twips.
inline constexpr int32_t kGlyphTwips = 240;

// The move-button skin: 64 x 64, a diagonal gradient from white at the top
// left to grey 192 at the bottom right; pressed, the same reversed.
const Image& MoveButtonSkin(bool pressed);
// The arrow of move button k: 0 left, 1 right, 2 up, 3 down.
Image ButtonGlyph(int k, int32_t size);
// The reset button: a raised square with a cross; pressed, sunken.
Image ResetButtonFace(bool pressed, int32_t size);

}  // namespace orv

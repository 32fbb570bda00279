/*
 * Draws the pictures of the map's buttons in code. The two move-button skins have a fixed size,
 * are built on first use and are then shared by reference, while arrows and the reset face are
 * drawn anew at the size each call asks for. An arrow starts as a fully clear image and gains
 * opaque pixels one by one; the reset face fills its whole square.
 */
#include "map/button_skins.h"

#include <algorithm>
#include <cmath>

namespace orv {

namespace {

constexpr int32_t kSkinSize = 64;
constexpr Color kGlyphColor = 0x404040;

Image MakeSkin(bool reversed) {
    Image skin(kSkinSize, kSkinSize);
    const int32_t span = 2 * (kSkinSize - 1);
    for (int32_t y = 0; y < kSkinSize; ++y)
        for (int32_t x = 0; x < kSkinSize; ++x) {
            const int32_t d = reversed ? span - (x + y) : x + y;
            // Multiplying before dividing keeps the steps fine: d runs from 0 to 126, so v falls
            // from 255 to 192, and d = 63 gives 255 - 31 = 224.
            const auto v = static_cast<uint8_t>(255 - (255 - 192) * d / span);
            skin.SetPixel(x, y, Rgb(v, v, v));
        }
    return skin;
}

// A picture clear everywhere until drawn on.
Image Clear(int32_t size) {
    Image g(size, size, 0);
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size; ++x) g.SetAlpha(x, y, 0);
    return g;
}

void Ink(Image& g, int32_t x, int32_t y, Color c) {
    g.SetPixel(x, y, c);
    g.SetAlpha(x, y, 255);
}

}  // namespace

const Image& MoveButtonSkin(bool pressed) {
    static const Image normal = MakeSkin(false);
    static const Image down = MakeSkin(true);
    return pressed ? down : normal;
}

Image ButtonGlyph(int k, int32_t size) {
    Image g = Clear(size);
    if (size <= 0) return g;
    // A scroll-bar arrow: columns of 1, 3, 5 ... pixels from the tip, a
    // quarter of the glyph deep, centred.
    const int32_t depth = std::max(1, size / 4);
    // At size 16, depth is 4, tip 6 and mid 8: the columns lie at 6 to 9 and the last one spans 5
    // to 11, seven pixels.
    const int32_t tip = (size - depth) / 2;
    const int32_t mid = size / 2;
    for (int32_t j = 0; j < depth; ++j)
        for (int32_t b = mid - j; b <= mid + j; ++b) {
            const int32_t a = tip + j;
            int32_t x = 0, y = 0;
            switch (k) {
                case 0: x = a, y = b; break;
                case 1: x = size - 1 - a, y = b; break;
                case 2: x = b, y = a; break;
                // Any k other than 0, 1 or 2 also lands here.
                default: x = b, y = size - 1 - a; break;
            }
            Ink(g, x, y, kGlyphColor);
        }
    return g;
}

Image ResetButtonFace(bool pressed, int32_t size) {
    Image f(size, size, 0xF0F0F0);
    if (size < 4) return f;
    const Color face = 0xF0F0F0;
    const Color light = 0xFFFFFF;
    const Color shadow = 0x808080;
    const Color dark = 0x404040;
    f.FillBox({0, 0, size, size}, face);
    const Color topLeft = pressed ? dark : light;
    const Color bottomRight = pressed ? light : dark;
    f.Line({0, 0}, {size - 1, 0}, topLeft);
    f.Line({0, 0}, {0, size - 1}, topLeft);
    f.Line({0, size - 1}, {size - 1, size - 1}, bottomRight);
    f.Line({size - 1, 0}, {size - 1, size - 1}, bottomRight);
    if (!pressed) {
        f.Line({1, size - 2}, {size - 2, size - 2}, shadow);
        f.Line({size - 2, 1}, {size - 2, size - 2}, shadow);
    }
    // Pressed, the cross shifts one pixel right and down.
    const int32_t m = std::max(3, size / 4), o = pressed ? 1 : 0;
    // Each pass after the first adds a line on either side of both diagonals, so the two passes at
    // size 24 make strokes three lines wide.
    for (int32_t t = 0; t < std::max(1, size / 12); ++t) {
        f.Line({m + o + t, m + o}, {size - 1 - m + o, size - 1 - m + o - t}, dark);
        f.Line({m + o, m + o + t}, {size - 1 - m + o - t, size - 1 - m + o}, dark);
        f.Line({size - 1 - m + o - t, m + o}, {m + o, size - 1 - m + o - t}, dark);
        f.Line({size - 1 - m + o, m + o + t}, {m + o + t, size - 1 - m + o}, dark);
    }
    return f;
}

}  // namespace orv

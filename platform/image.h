#pragma once
#include <cstdint>
#include <vector>

#include "platform/geometry.h"

namespace orv {

// A colour as the program stores it: red in the low byte, green in the second,
// blue in the third (0x00BBGGRR).
using Color = uint32_t;

inline constexpr Color Rgb(uint8_t r, uint8_t g, uint8_t b) {
    return static_cast<Color>(r) | (static_cast<Color>(g) << 8) | (static_cast<Color>(b) << 16);
}
inline constexpr uint8_t RedOf(Color c) { return c & 0xFF; }
inline constexpr uint8_t GreenOf(Color c) { return (c >> 8) & 0xFF; }
inline constexpr uint8_t BlueOf(Color c) { return (c >> 16) & 0xFF; }

// A portable off-screen picture in pixels. Every picture of the program is
// drawn here; a backend only shows it, so what a test reads back is exactly
// what the user sees.
class Image {
public:
    Image() = default;
    Image(int32_t width, int32_t height, Color fill = 0);

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    bool Empty() const { return width_ <= 0 || height_ <= 0; }
    void Resize(int32_t width, int32_t height, Color fill = 0);

    Color GetPixel(int32_t x, int32_t y) const;  // 0 outside
    void SetPixel(int32_t x, int32_t y, Color c);
    void Fill(Color c);
    // Edges inclusive of left/top, exclusive of right/bottom; clipped.
    void FillBox(const Rect& r, Color c);
    void Box(const Rect& r, Color c);  // one-pixel outline
    void Line(Point a, Point b, Color c);  // both ends drawn
    // Copies src with its top-left at (x, y); pixels equal to `transparent`
    // are skipped when `useTransparent` is set (icons with a mask colour).
    void Draw(const Image& src, int32_t x, int32_t y, bool useTransparent = false, Color transparent = 0);
    // Stretched copy of src into dest rectangle (nearest neighbour).
    void DrawScaled(const Image& src, const Rect& dest);
    // Copies the top-left width x height pixels of src to the same place here
    // (a plain blit; both clipped).
    void CopyFrom(const Image& src, int32_t width, int32_t height);

    // Coverage of each pixel, 0 transparent to 255 opaque. A picture that
    // never had one set is opaque everywhere.
    bool HasAlpha() const { return !alpha_.empty(); }
    uint8_t Alpha(int32_t x, int32_t y) const;  // 0 outside
    void SetAlpha(int32_t x, int32_t y, uint8_t a);
    // Draws src with its top-left at (x, y), blending each pixel over this
    // picture by src's coverage.
    void DrawOver(const Image& src, int32_t x, int32_t y);
    // The same, only where it falls inside `clip` (this picture's pixels).
    void DrawOver(const Image& src, int32_t x, int32_t y, const Rect& clip);

    const std::vector<Color>& Pixels() const { return pixels_; }
    friend bool operator==(const Image&, const Image&) = default;

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<Color> pixels_;
    std::vector<uint8_t> alpha_;  // empty: opaque
};

}  // namespace orv

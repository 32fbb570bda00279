#include "platform/image.h"

#include <algorithm>
#include <cstdlib>

namespace orv {

Image::Image(int32_t width, int32_t height, Color fill) { Resize(width, height, fill); }

void Image::Resize(int32_t width, int32_t height, Color fill) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill);
    alpha_.clear();
}

Color Image::GetPixel(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Image::SetPixel(int32_t x, int32_t y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = c;
}

void Image::Fill(Color c) { std::fill(pixels_.begin(), pixels_.end(), c); }

void Image::FillBox(const Rect& r, Color c) {
    const int32_t l = std::max(0, r.left), t = std::max(0, r.top);
    const int32_t rr = std::min(width_, r.right), b = std::min(height_, r.bottom);
    for (int32_t y = t; y < b; ++y)
        for (int32_t x = l; x < rr; ++x) SetPixel(x, y, c);
}

void Image::Box(const Rect& r, Color c) {
    if (r.right <= r.left || r.bottom <= r.top) return;
    Line({r.left, r.top}, {r.right - 1, r.top}, c);
    Line({r.left, r.bottom - 1}, {r.right - 1, r.bottom - 1}, c);
    Line({r.left, r.top}, {r.left, r.bottom - 1}, c);
    Line({r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, c);
}

void Image::Line(Point a, Point b, Color c) {
    // Bresenham; long lines far outside the picture are still cheap enough
    // for map sizes, and clipping happens per pixel.
    int32_t dx = std::abs(b.x - a.x), sx = a.x < b.x ? 1 : -1;
    int32_t dy = -std::abs(b.y - a.y), sy = a.y < b.y ? 1 : -1;
    int32_t err = dx + dy;
    int32_t x = a.x, y = a.y;
    for (;;) {
        SetPixel(x, y, c);
        if (x == b.x && y == b.y) break;
        const int32_t e2 = 2 * err;
        if (e2 >= dy) { err += dy; x += sx; }
        if (e2 <= dx) { err += dx; y += sy; }
    }
}

void Image::Draw(const Image& src, int32_t x, int32_t y, bool useTransparent, Color transparent) {
    for (int32_t sy = 0; sy < src.height_; ++sy)
        for (int32_t sx = 0; sx < src.width_; ++sx) {
            const Color c = src.GetPixel(sx, sy);
            if (useTransparent && c == transparent) continue;
            SetPixel(x + sx, y + sy, c);
        }
}

void Image::DrawScaled(const Image& src, const Rect& dest) {
    const int32_t w = dest.Width(), h = dest.Height();
    if (src.Empty() || w <= 0 || h <= 0) return;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            SetPixel(dest.left + x, dest.top + y, src.GetPixel(x * src.width_ / w, y * src.height_ / h));
}

uint8_t Image::Alpha(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    if (alpha_.empty()) return 255;
    return alpha_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Image::SetAlpha(int32_t x, int32_t y, uint8_t a) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    if (alpha_.empty()) alpha_.assign(pixels_.size(), 255);
    alpha_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = a;
}

void Image::DrawOver(const Image& src, int32_t x, int32_t y) { DrawOver(src, x, y, {x, y, x + src.width_, y + src.height_}); }

void Image::DrawOver(const Image& src, int32_t x, int32_t y, const Rect& clip) {
    for (int32_t sy = std::max(0, clip.top - y); sy < std::min(src.height_, clip.bottom - y); ++sy)
        for (int32_t sx = std::max(0, clip.left - x); sx < std::min(src.width_, clip.right - x); ++sx) {
            const uint32_t a = src.Alpha(sx, sy);
            if (a == 0) continue;
            const Color c = src.GetPixel(sx, sy);
            if (a == 255) {
                SetPixel(x + sx, y + sy, c);
                continue;
            }
            const Color under = GetPixel(x + sx, y + sy);
            const auto mix = [a](uint8_t top, uint8_t bottom) {
                return static_cast<uint8_t>((top * a + bottom * (255 - a) + 127) / 255);
            };
            SetPixel(x + sx, y + sy,
                     Rgb(mix(RedOf(c), RedOf(under)), mix(GreenOf(c), GreenOf(under)), mix(BlueOf(c), BlueOf(under))));
        }
}

void Image::CopyFrom(const Image& src, int32_t width, int32_t height) {
    const int32_t w = std::min({width, width_, src.width_}), h = std::min({height, height_, src.height_});
    if (w <= 0) return;
    for (int32_t y = 0; y < h; ++y) {
        const auto from = src.pixels_.begin() + static_cast<std::ptrdiff_t>(y) * src.width_;
        std::copy(from, from + w, pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_);
    }
}

}  // namespace orv

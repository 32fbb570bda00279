#pragma once
#include <algorithm>
#include <cstdint>

namespace orv {

// A point; the coordinate space is named by whoever holds it (screen pixels,
// virtual-screen pixels, twips or map units).
struct Point {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int32_t w = 0;
    int32_t h = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// Edges as the window system gives them: right and bottom are exclusive.
struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    Rect Offset(int32_t dx, int32_t dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    // No area: a window of zero width or height covers nothing.
    bool IsEmpty() const { return right <= left || bottom <= top; }
    // Whether the spans cross on both axes (touching edges do not); an empty
    // rectangle lying inside the other counts.
    bool Overlaps(const Rect& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
    // The common part; empty (see IsEmpty) when the two do not overlap.
    Rect Intersect(const Rect& o) const {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
    }
    // The smallest rectangle holding both (the monitors' bounding box).
    Rect Union(const Rect& o) const {
        return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Window places the window system can hold (screen pixels): it keeps them in
// the signed 16-bit range and parks minimised windows at (kMinimizedPlace,
// kMinimizedPlace). Nothing the program places or sends a window to lies
// farther than kCoordinateReach from the origin on either axis, which keeps
// the minimised place and the ends of the range clear of any page.
inline constexpr int32_t kCoordinateMin = -32768;
inline constexpr int32_t kCoordinateMax = 32767;
inline constexpr int32_t kMinimizedPlace = -32000;
inline constexpr int32_t kCoordinateReach = 30000;
constexpr bool InCoordinateRange(int32_t v) { return v >= kCoordinateMin && v <= kCoordinateMax; }
constexpr bool WithinReach(int32_t v) { return v >= -kCoordinateReach && v <= kCoordinateReach; }
// How many pages of `pageSize` pixels one axis of the grid may have when the
// desktop's corner is at `corner` (screen pixels): pages x size from the
// corner, either way, stays within kCoordinateReach.
constexpr int32_t PagesWithinReach(int32_t corner, int32_t pageSize) {
    if (pageSize <= 0) return 0;
    const int32_t room = kCoordinateReach - (corner < 0 ? -corner : corner);
    return room > 0 ? room / pageSize : 0;
}
// A window whose corner lies beyond the reach (screen pixels) was put there by
// its own program or the system: minimised, or parked at +-32000 to keep it
// out of sight. It lies on no page, and the program never moves it.
constexpr bool IsParkedPlace(const Rect& r) { return !WithinReach(r.left) || !WithinReach(r.top); }

// Twips per pixel on each axis, whole numbers (1440 / dots per inch rounded;
// 15 on a standard display). The program's own windows, the work area and
// stored places are in twips; other programs' windows, the pointer and the
// virtual screen in pixels. This is the one place that converts between them.
struct TwipsScale {
    int32_t x = 15;
    int32_t y = 15;
    int32_t TwipsX(int32_t pixels) const { return pixels * x; }
    int32_t TwipsY(int32_t pixels) const { return pixels * y; }
    Size Twips(Size pixels) const { return {TwipsX(pixels.w), TwipsY(pixels.h)}; }
    // Fractional pixels: the caller says how it rounds them.
    double PixelsX(double twips) const { return twips / x; }
    double PixelsY(double twips) const { return twips / y; }
    friend bool operator==(const TwipsScale&, const TwipsScale&) = default;
};

}  // namespace orv

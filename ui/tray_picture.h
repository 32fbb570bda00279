#pragma once
// The tray icon's picture drawn from the grid alone: no App, no window system.
#include <cstdint>

#include "platform/geometry.h"
#include "platform/image.h"

namespace orv {

inline constexpr Color kTrayFrame = Rgb(0x20, 0x20, 0x20);
inline constexpr Color kTrayPageUnlit = Rgb(0x3A, 0x6E, 0xA5);
inline constexpr Color kTrayPageLit = Rgb(0xFF, 0xD0, 0x40);

// Where cell `index` of `count` lies along `size` pixels of the icon: its
// pixels from `begin` to before `end`. The icon's edge is a frame line; the
// cells are parted by lines too while every cell keeps a pixel of its own,
// else they touch.
struct TraySpan {
    int32_t begin = 0, end = 0;
};
TraySpan TrayCellSpan(int32_t size, int32_t count, int32_t index);

// A size x size picture of a columns x rows grid: framed, each page a cell,
// page `lit` (column, row from 0) in the lit colour. A page outside the grid
// lights nothing.
Image DrawTrayPicture(Size grid, Point lit, int32_t size);

}  // namespace orv

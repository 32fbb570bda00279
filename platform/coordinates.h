#pragma once
// The three kinds of pixel coordinates and the one conversion between them.
//
//   screen   the system's pixels: the primary monitor's corner is 0, 0, and a
//            monitor left of or above it has negative coordinates.
//   desktop  screen less the desktop's top-left corner (that of the monitors'
//            bounding rectangle): the desktop in view spans 0..page.
//   virtual  desktop plus the view (ViewPos): page (column, row) spans
//            column * page.w .. (column + 1) * page.w, and the same downwards.
//
// Nothing else adds the view to a screen point or takes the screen as
// {0, 0, page}: a monitor left of or above the primary makes those wrong.

#include <cstdint>

#include "platform/geometry.h"
#include "platform/rounding.h"

namespace orv {

// A point kept fractional until a step rounds it (pixels or map units).
struct PointF {
    double x = 0;
    double y = 0;
};

struct Coordinates {
    Point origin;  // the desktop's top-left corner, screen pixels
    Size page;     // the desktop's size: one page, pixels
    Point view;    // ViewPos: where the desktop's corner lies, virtual pixels

    // The desktop (one page in view), screen pixels.
    Rect Desktop() const { return {origin.x, origin.y, origin.x + page.w, origin.y + page.h}; }

    Point ScreenToDesktop(Point p) const { return {p.x - origin.x, p.y - origin.y}; }
    Point DesktopToScreen(Point p) const { return {p.x + origin.x, p.y + origin.y}; }
    Point DesktopToVirtual(Point p) const { return {p.x + view.x, p.y + view.y}; }
    Point VirtualToDesktop(Point p) const { return {p.x - view.x, p.y - view.y}; }
    Point ScreenToVirtual(Point p) const { return DesktopToVirtual(ScreenToDesktop(p)); }
    Point VirtualToScreen(Point p) const { return DesktopToScreen(VirtualToDesktop(p)); }

    PointF ScreenToDesktop(PointF p) const { return {p.x - origin.x, p.y - origin.y}; }
    PointF ScreenToVirtual(PointF p) const { return {p.x - origin.x + view.x, p.y - origin.y + view.y}; }
    PointF VirtualToScreen(PointF p) const { return {p.x - view.x + origin.x, p.y - view.y + origin.y}; }

    Rect ScreenToVirtual(const Rect& r) const { return r.Offset(view.x - origin.x, view.y - origin.y); }
    Rect VirtualToScreen(const Rect& r) const { return r.Offset(origin.x - view.x, origin.y - view.y); }

    // The page (column, row) holding the centre of a window at `screen`.
    Point PageOf(const Rect& screen) const {
        if (page.w <= 0 || page.h <= 0) return {};
        const Rect v = ScreenToVirtual(screen);
        // The centre is (left + right) / 2: its page is (left + right) / (2 w), rounded down.
        return {static_cast<int32_t>(FloorDiv(static_cast<int64_t>(v.left) + v.right, 2 * static_cast<int64_t>(page.w))),
                static_cast<int32_t>(FloorDiv(static_cast<int64_t>(v.top) + v.bottom, 2 * static_cast<int64_t>(page.h)))};
    }
    // Where page (column, row) lies on the screen now.
    Rect PageOnScreen(Point cell) const {
        return VirtualToScreen(Rect{0, 0, page.w, page.h}.Offset(cell.x * page.w, cell.y * page.h));
    }
    // The same desktop with page (column, row) in view (the view on its corner).
    Coordinates WithPageInView(Point cell) const { return {origin, page, {cell.x * page.w, cell.y * page.h}}; }
    // A window at `screen` as it would lie on the screen with its own page
    // (PageOf) in view: the sight rules judge windows on every page alike.
    Rect OnItsPage(const Rect& screen) const { return WithPageInView(PageOf(screen)).VirtualToScreen(ScreenToVirtual(screen)); }
};

}  // namespace orv

/*
 * Paints the map picture in layers, each over the one before: background, page dividers, monitor
 * outlines, window marks from back to front, and last the view frame. The order matters beyond
 * overlap, because the dividers and outlines take their base colour from a pixel of the picture,
 * which must already hold the background and not yet the marks. Positions arrive as screen pixels
 * or map units and go through the transform to become picture pixels; the functions keep no state
 * between calls.
 */
#include "map/map_render.h"

#include <algorithm>

#include "map/map_colors.h"
#include "map/map_monitors.h"
#include "map/map_transform.h"
#include "platform/rounding.h"

namespace orv {

namespace {

constexpr Color kBlack = 0x000000;
constexpr Color kWhite = 0xFFFFFF;

// Drawing coordinates are held in single precision, in map units.
int32_t MarkPixelX(const MapTransform& t, double mapPixels) {
    return t.PixelX(static_cast<float>(mapPixels * t.twipsPerPixel.x));
}
int32_t MarkPixelY(const MapTransform& t, double mapPixels) {
    return t.PixelY(static_cast<float>(mapPixels * t.twipsPerPixel.y));
}

void VerticalLine(Image& pic, int32_t x, Color c) { pic.Line({x, 0}, {x, pic.Height() - 1}, c); }
void HorizontalLine(Image& pic, int32_t y, Color c) { pic.Line({0, y}, {pic.Width() - 1, y}, c); }

void ClearPicture(const MapTransform& t, Color back, Image& pic) {
    const Size size = t.ImageSize();
    // Resizes only when the transform asks for another size; otherwise the old drawing is simply
    // filled over.
    if (pic.Width() != size.w || pic.Height() != size.h) pic.Resize(size.w, size.h, back);
    else pic.Fill(back);
}

void DrawDividers(const MapStyle& s, const MapTransform& t, Image& pic) {
    const Color base = pic.GetPixel(t.PixelX(240), t.PixelY(240));
    Color dark, light, centre;
    if (s.splitMode == 0) {
        dark = BlendColor(base, kBlack, 80);
        light = BlendColor(base, kWhite, 70);
        centre = base;
    } else {
        dark = BlendColor(BlendColor(base, kBlack, 50), s.splitColor, 75);
        light = BlendColor(BlendColor(base, kWhite, 50), s.splitColor, 75);
        centre = BlendColor(base, s.splitColor, 45);
    }
    // The guards avoid a division by zero. Whole division drops the remainder: a width of 1000
    // over 3 pages gives 333, with dividers at 333 and 666.
    const int32_t pw = t.hMulti > 0 ? t.picture.w / t.hMulti : 0;
    const int32_t ph = t.vMulti > 0 ? t.picture.h / t.vMulti : 0;
    const int32_t tx = t.twipsPerPixel.x, ty = t.twipsPerPixel.y;
    for (int32_t i = 1; i < t.hMulti; ++i) {
        VerticalLine(pic, t.PixelX(pw * i - tx), light);
        VerticalLine(pic, t.PixelX(pw * i + tx), dark);
    }
    for (int32_t i = 1; i < t.vMulti; ++i) {
        HorizontalLine(pic, t.PixelY(ph * i - ty), light);
        HorizontalLine(pic, t.PixelY(ph * i + ty), dark);
    }
    // The centre lines wait for a second pass so that they run unbroken across the light and dark
    // lines where dividers cross.
    for (int32_t i = 1; i < t.hMulti; ++i) VerticalLine(pic, t.PixelX(pw * i), centre);
    for (int32_t i = 1; i < t.vMulti; ++i) HorizontalLine(pic, t.PixelY(ph * i), centre);
}

// Ink (coverage only) in `colour` with its top-left at (x, y), inside `clip`.
void DrawInk(Image& pic, const Image& ink, int32_t x, int32_t y, const Rect& clip, Color colour) {
    // A solid block of the colour takes the ink's alpha pixel by pixel, so one title image serves
    // for both dark and light text.
    Image tinted(ink.Width(), ink.Height(), colour);
    for (int32_t iy = 0; iy < ink.Height(); ++iy)
        for (int32_t ix = 0; ix < ink.Width(); ++ix) tinted.SetAlpha(ix, iy, ink.Alpha(ix, iy));
    pic.DrawOver(tinted, x, y, clip);
}

// `rect` is the mark's screen rectangle (pixels) as the map places it.
void DrawMarkAt(const MapStyle& s, const MapTransform& t, const MapScene& scene, size_t i, const Rect& rect,
                Image& pic) {
    const MapSceneMark& w = scene.marks[i];
    const MapMark mark = t.MarkOf(rect);
    const int32_t x1 = MarkPixelX(t, mark.topLeft.x), y1 = MarkPixelY(t, mark.topLeft.y);
    const int32_t x2 = MarkPixelX(t, mark.bottomRight.x), y2 = MarkPixelY(t, mark.bottomRight.y);

    Color under = s.background;  // what the title is set on
    // A selected window gets its filled frame even when the settings ask for icons alone.
    if ((w.selected || s.windowFrames == 1 || s.windowFrames == 2) && !w.desktop) {
        Color fill;
        if (w.active) fill = s.frameActive;
        else if (w.movable)
            fill = s.frameGradient ? GradientColor(s.frameNormal, s.frameGradientEnd, static_cast<int32_t>(i),
                                                   static_cast<int32_t>(scene.marks.size()))
                                   : s.frameNormal;
        else fill = s.frameFixed;
        under = fill;
        // Boxes exclude their right and bottom edges, hence the + 1 to reach x2 and y2, where the
        // lines run. The shadow lines come after the light ones and so take the two corners they
        // share.
        pic.FillBox({x1, y1, x2 + 1, y2 + 1}, fill);
        pic.Line({x1, y1}, {x2, y1}, s.frameLight);
        pic.Line({x1, y1}, {x1, y2}, s.frameLight);
        pic.Line({x1, y2}, {x2, y2}, s.frameShadow);
        pic.Line({x2, y1}, {x2, y2}, s.frameShadow);
    } else if (w.hover && !w.desktop) {
        // Hover alone gives an outline without a fill, so `under` stays the background for the
        // title's colour.
        const Color outline = w.active ? s.frameActive : w.movable ? s.frameNormal : s.frameFixed;
        pic.Box({x1, y1, x2 + 1, y2 + 1}, outline);
    }

    if (w.everyPage && !w.desktop) {
        pic.Line({x1, y1}, {x2, y2}, s.frameShadow);
        pic.Line({x1, y2}, {x2, y1}, s.frameShadow);
    }

    if (w.icon != nullptr) {
        const int32_t size = scene.iconSize;
        // Centred on the window's top-left corner.
        pic.DrawOver(*w.icon, RoundToInt(mark.topLeft.x - size / 2.0), RoundToInt(mark.topLeft.y - size / 2.0));
    }
    if (w.title != nullptr) {
        // Beside the icon's half inside the window, within the window's
        // place on the map; white on dark, black on light.
        const int32_t left = x1 + (w.icon != nullptr ? (scene.iconSize + 1) / 2 + 2 : 2);
        // With a 16-pixel icon the title starts at x1 + 10, without one at x1 + 2. The clip leaves
        // out the frame's edge lines, and a title too long for the mark is cut there.
        DrawInk(pic, *w.title, left, y1 + 1, {x1 + 1, y1 + 1, x2, y2}, LabelColorOn(under));
    }
}

void DrawMark(const MapStyle& s, const MapTransform& t, const MapScene& scene, size_t i, Image& pic) {
    const MapSceneMark& w = scene.marks[i];
    if (!w.drawn) return;
    // The shift takes the view off again, as the rectangle is relative to the screen. With pages
    // 1920 wide and the view at x = 1920, columns 0 and 1 shift by -1920 and 0, so column 1 keeps
    // the place now on the screen.
    if (!w.everyPage) {
        DrawMarkAt(s, t, scene, i, w.rect, pic);
        return;
    }
    // At its place within the screen, on each page of the grid: the screen
    // shows page (column, row) when the view is at its corner.
    for (int32_t row = 0; row < std::max(t.vMulti, 1); ++row)
        for (int32_t column = 0; column < std::max(t.hMulti, 1); ++column)
            DrawMarkAt(s, t, scene, i, w.rect.Offset(column * t.page.w - t.view.x, row * t.page.h - t.view.y), pic);
}

}  // namespace

void RenderMapBackdrop(const MapScene& scene, const MapTransform& t, const MapStyle& style, Image& pic) {
    ClearPicture(t, style.background, pic);
    if (style.splitEnabled) DrawDividers(style, t, pic);
    DrawMonitorOutlines(style, scene.monitors, t, pic);
    // Counts down from the back so that front windows cover those behind; testing before the
    // decrement keeps the unsigned index from wrapping, also on an empty list.
    for (size_t i = scene.marks.size(); i-- > 0;) DrawMark(style, t, scene, i, pic);
}

void DrawViewFrame(const MapTransform& t, const Rect& frame, Color colour, Image& pic) {
    // In a picture 200 pixels wide, a right edge at pixel 200 is pulled back to 199.
    const int32_t x2 = std::min(t.PixelX(frame.right), pic.Width() - 1);
    const int32_t y2 = std::min(t.PixelY(frame.bottom), pic.Height() - 1);
    pic.Box({t.PixelX(frame.left), t.PixelY(frame.top), x2 + 1, y2 + 1}, colour);
}

void RenderMap(const MapScene& scene, const MapTransform& t, const MapStyle& style, Image& pic) {
    RenderMapBackdrop(scene, t, style, pic);
    DrawViewFrame(t, scene.viewFrame, style.viewFrame, pic);
}

}  // namespace orv

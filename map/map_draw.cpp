// Drawing the map picture. Everything is drawn into the picture's image and
// shown with one refresh, so a half-drawn map never reaches the screen.
#include <algorithm>

#include "core/app.h"
#include "map/lader.h"
#include "map/map_colors.h"
#include "map/map_draw.h"
#include "map/map_monitors.h"
#include "map/map_transform.h"
#include "map/map_window.h"
#include "tracking/snapshot.h"
#include "tracking/window_filters.h"
#include "vscreen/window_routines.h"

namespace orv {

namespace {

constexpr Color kBlack = 0x000000;
constexpr Color kWhite = 0xFFFFFF;
constexpr int kDesktopSystemColor = 1;  // COLOR_DESKTOP
// Owner chains are short; the cap only guards against a cycle.
constexpr int kOwnerChainLimit = 64;

// Drawing coordinates are held in single precision, in map units.
int32_t MarkPixelX(const MapTransform& t, double mapPixels) {
    return t.PixelX(static_cast<float>(mapPixels * t.twipsPerPixel.x));
}
int32_t MarkPixelY(const MapTransform& t, double mapPixels) {
    return t.PixelY(static_cast<float>(mapPixels * t.twipsPerPixel.y));
}

void VerticalLine(Image& pic, int32_t x, Color c) { pic.Line({x, 0}, {x, pic.Height() - 1}, c); }
void HorizontalLine(Image& pic, int32_t y, Color c) { pic.Line({0, y}, {pic.Width() - 1, y}, c); }

void DrawDividers(App& app, const MapTransform& t, Image& pic) {
    const Settings& s = app.settings;
    const Color base = pic.GetPixel(t.PixelX(240), t.PixelY(240));
    Color dark, light, centre;
    if (s.SplitMode == 0) {
        dark = BlendColor(base, kBlack, 80);
        light = BlendColor(base, kWhite, 70);
        centre = base;
    } else {
        dark = BlendColor(BlendColor(base, kBlack, 50), s.SplitColor, 75);
        light = BlendColor(BlendColor(base, kWhite, 50), s.SplitColor, 75);
        centre = BlendColor(base, s.SplitColor, 45);
    }
    const int32_t pw = s.hMulti > 0 ? t.picture.w / s.hMulti : 0;
    const int32_t ph = s.vMulti > 0 ? t.picture.h / s.vMulti : 0;
    const int32_t tx = t.twipsPerPixel.x, ty = t.twipsPerPixel.y;
    for (int32_t i = 1; i < s.hMulti; ++i) {
        VerticalLine(pic, t.PixelX(pw * i - tx), light);
        VerticalLine(pic, t.PixelX(pw * i + tx), dark);
    }
    for (int32_t i = 1; i < s.vMulti; ++i) {
        HorizontalLine(pic, t.PixelY(ph * i - ty), light);
        HorizontalLine(pic, t.PixelY(ph * i + ty), dark);
    }
    for (int32_t i = 1; i < s.hMulti; ++i) VerticalLine(pic, t.PixelX(pw * i), centre);
    for (int32_t i = 1; i < s.vMulti; ++i) HorizontalLine(pic, t.PixelY(ph * i), centre);
}

// The icon of a window: its class's small icon, else that of the window at
// the end of its owner chain, else the program's default.
const Image& IconOf(App& app, Lader& map, WindowHandle window, int32_t size) {
    // Resolved once while the window is tracked: asking another process's
    // window for its class icon costs a round trip to the system each time.
    if (auto it = map.iconCache.find(window); it != map.iconCache.end() && it->second.image.Width() == size) {
        it->second.stamp = map.iconStamp;
        return it->second.image;
    }
    WindowSystem& ws = app.ws();
    uintptr_t icon = ws.GetClassSmallIcon(window);
    if (icon == 0) {
        WindowHandle root = window;
        for (int n = 0; n < kOwnerChainLimit; ++n) {
            const WindowHandle owner = ws.GetOwner(root);
            if (owner == 0) break;
            root = owner;
        }
        if (root != window) icon = ws.GetClassSmallIcon(root);
    }
    Lader::CachedIcon& cached = map.iconCache[window];
    cached.stamp = map.iconStamp;
    cached.icon = icon;
    if (icon == 0 || !ws.RasteriseIcon(icon, size, cached.image)) cached.image = DefaultWindowIcon(map, size);
    return cached.image;
}

void DropUnusedIcons(Lader& map, int32_t windowCount) {
    if (map.iconCache.size() <= static_cast<size_t>(windowCount) + 1) return;
    for (auto it = map.iconCache.begin(); it != map.iconCache.end();)
        it = (it->first != 0 && it->second.stamp != map.iconStamp) ? map.iconCache.erase(it) : std::next(it);
}

// Reads what the map shows of the world now: one read of each window's place.
Lader::Scene SceneNow(App& app, const MapTransform& t) {
    const RuntimeState& st = app.state;
    Lader::Scene scene;
    scene.shown = true;
    scene.view = st.view.ViewPos;
    scene.screen = st.metrics.ScreenSize;
    scene.picture = t.picture;
    scene.foreground = app.ws().GetForegroundWindow();
    scene.hover = st.map.HoverWindowIndex;
    scene.selected = st.map.SelectedWindowIndex;
    scene.iconSize = st.MapIconSize;
    scene.windows.resize(static_cast<size_t>(std::max<int32_t>(app.WindowCount, 0)));
    for (int32_t i = 0; i < app.WindowCount; ++i) {
        const WindowEntry& e = app.WindowTable[static_cast<size_t>(i)];
        Lader::Scene::Window& w = scene.windows[static_cast<size_t>(i)];
        w.handle = e.Handle;
        w.flags = e.Flags;
        if (!IsShownForeignWindow(app, e) || (e.Flags & FlagMinimized)) continue;
        // A window that has gone since the table was built is not drawn.
        w.drawn = ReadWindowRect(app.mover, e.Handle, w.rect);
        if (w.drawn) w.movable = IsMovableWindow(app, e);
    }
    return scene;
}

void DrawWindow(App& app, Lader& map, const MapTransform& t, Image& pic, int32_t i, const Lader::Scene& scene) {
    const Settings& s = app.settings;
    const RuntimeState& st = app.state;
    const WindowEntry& e = app.WindowTable[static_cast<size_t>(i)];
    const Lader::Scene::Window& w = scene.windows[static_cast<size_t>(i)];
    if (!w.drawn) return;
    const MapMark mark = t.MarkOf(w.rect);
    const int32_t x1 = MarkPixelX(t, mark.topLeft.x), y1 = MarkPixelY(t, mark.topLeft.y);
    const int32_t x2 = MarkPixelX(t, mark.bottomRight.x), y2 = MarkPixelY(t, mark.bottomRight.y);
    const bool desktop = TrimApiString(e.ClassName) == "Progman";
    const bool active = e.Handle == scene.foreground;

    if ((i == st.map.SelectedWindowIndex || s.WindowFrames == 1 || s.WindowFrames == 2) && !desktop) {
        Color fill;
        if (active) fill = s.Frame_Act;
        else if (w.movable)
            fill = s.FrameGradient ? GradientColor(s.Frame_Norm, s.Frame_Grad, i, app.WindowCount) : s.Frame_Norm;
        else fill = s.Frame_Fix;
        pic.FillBox({x1, y1, x2 + 1, y2 + 1}, fill);
        pic.Line({x1, y1}, {x2, y1}, s.Frame_Light);
        pic.Line({x1, y1}, {x1, y2}, s.Frame_Light);
        pic.Line({x1, y2}, {x2, y2}, s.Frame_Shadow);
        pic.Line({x2, y1}, {x2, y2}, s.Frame_Shadow);
    } else if (i == st.map.HoverWindowIndex && !desktop) {
        const Color outline = active ? s.Frame_Act : w.movable ? s.Frame_Norm : s.Frame_Fix;
        pic.Box({x1, y1, x2 + 1, y2 + 1}, outline);
    }

    if (IsMapWindow(app, e) && (s.WindowFrames == 0 || s.WindowFrames == 2)) {
        const int32_t size = st.MapIconSize;
        const Image& icon = IconOf(app, map, e.Handle, size);
        // Centred on the window's top-left corner.
        pic.DrawOver(icon, RoundToInt(mark.topLeft.x - size / 2.0), RoundToInt(mark.topLeft.y - size / 2.0));
    }
}

}  // namespace

Color ResolveColor(App& app, Color c) { return ui::ResolveColor(app.ui(), c); }

const Image& DefaultWindowIcon(Lader& map, int32_t size) {
    Lader::CachedIcon& cached = map.iconCache[0];
    if (cached.image.Width() != size) cached.image = DrawDefaultWindowIcon(size);
    return cached.image;
}

// A small window: white client, blue title bar, dark outline.
Image DrawDefaultWindowIcon(int32_t size) {
    Image icon(size, size, kWhite);
    if (size < 3) return icon;
    const int32_t bar = std::max(2, size / 4);
    icon.FillBox({0, 0, size, bar}, Rgb(0x1C, 0x4C, 0xB0));
    icon.Box({0, 0, size, size}, Rgb(0x20, 0x20, 0x20));
    return icon;
}

void ClearMapPicture(App& app, const MapTransform& t) {
    Lader& map = app.lader();
    Image& pic = map.pctLdr.Picture();
    const Size size = t.ImageSize();
    const Color back = ResolveColor(app, map.pctLdr.BackColor());
    if (pic.Width() != size.w || pic.Height() != size.h) pic.Resize(size.w, size.h, back);
    else pic.Fill(back);
    map.drawnScene.shown = false;
}

void ApplyMapColors(App& app, Color background) {
    Lader& map = app.lader();
    map.pctLdr.SetBackColor(background);
    const MapTransform t = CurrentMapTransform(app);
    ClearMapPicture(app, t);
    const Color c = map.pctLdr.Picture().GetPixel(t.PixelX(10 * t.twipsPerPixel.x), t.PixelY(10 * t.twipsPerPixel.y));
    map.lblClass.foreColor = LabelColorOn(c);
    // The label lies over the map: it takes the map's own face.
    map.lblClass.SetBackColor(c);
    map.pctLdr.Refresh();
}

namespace {

void DrawScene(App& app, const MapTransform& t, Lader::Scene scene) {
    Lader& map = app.lader();
    ClearMapPicture(app, t);
    Image& pic = map.pctLdr.Picture();
    if (app.settings.SplitEnabled != 0) DrawDividers(app, t, pic);
    DrawMonitorOutlines(app.settings, app.state, t, pic);
    ++map.iconStamp;
    for (int32_t i = app.WindowCount - 1; i >= 0; --i) DrawWindow(app, map, t, pic, i, scene);
    DropUnusedIcons(map, app.WindowCount);
    const Rect frame = t.ViewFrame();
    map.DrawSqr(frame.left, frame.top, frame.right, frame.bottom);
    map.pctLdr.Refresh();
    map.drawnScene = std::move(scene);
}

}  // namespace

void ApplySettingsMapColors(App& app) {
    const Settings& s = app.settings;
    ApplyMapColors(app, s.ColorMode != 0 ? s.DeskColor : ui::SystemColorOf(kDesktopSystemColor));
}

void DrawMap(App& app) {
    const MapTransform t = CurrentMapTransform(app);
    DrawScene(app, t, SceneNow(app, t));
}

bool DrawMapIfChanged(App& app) {
    const MapTransform t = CurrentMapTransform(app);
    Lader::Scene scene = SceneNow(app, t);
    if (scene == app.lader().drawnScene) return false;
    DrawScene(app, t, std::move(scene));
    return true;
}

void DrawDragFrame(App& app, int32_t x, int32_t y) {
    Lader& map = app.lader();
    const Rect frame = CurrentMapTransform(app).FrameAt({x, y});
    // The frame no longer stands where the view is.
    map.drawnScene.shown = false;
    map.EraseSqr();
    map.DrawSqr(frame.left, frame.top, frame.right, frame.bottom);
    map.pctLdr.Refresh();
}

void Lader::DrawSqr(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const MapTransform t = CurrentMapTransform(app_);
    Image& pic = pctLdr.Picture();
    // The buffer follows the picture when the map grows.
    if (sprite_.Width() < pic.Width() || sprite_.Height() < pic.Height())
        sprite_.Resize(std::max(sprite_.Width(), pic.Width()), std::max(sprite_.Height(), pic.Height()));
    sprite_.CopyFrom(pic, pic.Width(), pic.Height());
    // The right and bottom edges of the last column and row fall one pixel
    // past the picture: they are drawn on its last pixel, inside.
    const int32_t x2 = std::min(t.PixelX(right), pic.Width() - 1), y2 = std::min(t.PixelY(bottom), pic.Height() - 1);
    pic.Box({t.PixelX(left), t.PixelY(top), x2 + 1, y2 + 1}, app_.settings.FrameColor);
}

void Lader::EraseSqr() {
    Image& pic = pctLdr.Picture();
    pic.CopyFrom(sprite_, pic.Width(), pic.Height());
}

}  // namespace orv

// Drawing the map picture. Everything is drawn into the picture's image and
// shown with one refresh, so a half-drawn map never reaches the screen.
#include <algorithm>
#include <vector>

#include "core/app.h"
#include "map/lader.h"
#include "map/lader_view.h"
#include "map/map_colors.h"
#include "map/map_draw.h"

#include "map/map_render.h"
#include "map/map_transform.h"
#include "map/map_window.h"
#include "model/window_routines.h"
#include "tracking/snapshot.h"
#include "tracking/window_filters.h"
#include "vscreen/monitor_pages.h"
#include "vscreen/screen_metrics.h"

namespace orv {

namespace {

constexpr Color kWhite = 0xFFFFFF;
constexpr int kDesktopSystemColor = 1;  // COLOR_DESKTOP
// Owner chains are short; the cap only guards against a cycle.
constexpr int kOwnerChainLimit = 64;

// A window's own icon may come from a program that is slow to answer: it
// gets this long, once, before the next source is taken.
constexpr uint32_t kIconAskMs = 50;

// The icon handles that may stand for a window, best first: its own small
// icon, its class's small icon, its class's icon, and the small class icon of
// the window at the end of its owner chain.
std::vector<uintptr_t> IconCandidates(WindowSystem& ws, WindowHandle window) {
    std::vector<uintptr_t> icons = {ws.GetWindowSmallIcon(window, kIconAskMs), ws.GetClassSmallIcon(window),
                                    ws.GetClassIcon(window)};
    WindowHandle root = window;
    for (int n = 0; n < kOwnerChainLimit; ++n) {
        const WindowHandle owner = ws.GetOwner(root);
        if (owner == 0) break;
        root = owner;
    }
    if (root != window) icons.push_back(ws.GetClassSmallIcon(root));
    return icons;
}

// The icon of a window: the first of its candidates that can be drawn, else
// its executable's, else the program's default.
const Image& IconOf(App& app, Lader& map, WindowHandle window, int32_t size) {
    // Resolved once while the window is tracked: asking another process's
    // window for its icons costs round trips to it and to the system.
    if (auto it = map.iconCache.find(window); it != map.iconCache.end() && it->second.image.Width() == size) {
        it->second.stamp = map.iconStamp;
        return it->second.image;
    }
    WindowSystem& ws = app.ws();
    Lader::CachedIcon& cached = map.iconCache[window];
    cached.stamp = map.iconStamp;
    cached.icon = 0;
    for (const uintptr_t icon : IconCandidates(ws, window))
        if (icon != 0 && ws.RasteriseIcon(icon, size, cached.image)) {
            cached.icon = icon;
            return cached.image;
        }
    // Wine cannot draw another process's icon handles: the executable's file
    // still has its icon.
    if (ws.ExecutableIcon(ws.GetWindowProcessId(window), size, cached.image)) return cached.image;
    cached.image = DefaultWindowIcon(map, size);
    return cached.image;
}

void DropUnusedIcons(Lader& map, int32_t windowCount) {
    if (map.iconCache.size() <= static_cast<size_t>(windowCount) + 1) return;
    for (auto it = map.iconCache.begin(); it != map.iconCache.end();)
        it = (it->first != 0 && it->second.stamp != map.iconStamp) ? map.iconCache.erase(it) : std::next(it);
}

void DropUnusedTitles(Lader& map) {
    for (auto it = map.titleCache.begin(); it != map.titleCache.end();)
        it = it->second.stamp != map.iconStamp ? map.titleCache.erase(it) : std::next(it);
}

// A window's title as ink for the full-screen map; none for an empty title.
const Image* TitleOf(App& app, Lader& map, WindowHandle window, const std::string& title) {
    const std::string text = TrimApiString(title);
    if (text.empty()) return nullptr;
    Lader::CachedTitle& cached = map.titleCache[window];
    cached.stamp = map.iconStamp;
    if (cached.text != text || cached.dpi != map.Dpi() || cached.ink.Empty()) {
        cached.text = text;
        cached.dpi = map.Dpi();
        if (!app.ui().RenderLabelText(text, map.Dpi(), 0xFFFFFF, cached.ink)) cached.ink = Image();
    }
    return cached.ink.Empty() ? nullptr : &cached.ink;
}

// Where SceneNow takes each window's place from.
enum class Places {
    // The system, through the moves still queued (ReadWindowRect).
    Read,
    // For a window with moves still queued, where they take it, unasked;
    // the others read. Right after a page move every window it moved has
    // its place planned, and asking each again would only compete with
    // their owners, who are busy applying the moves.
    Planned,
};

// Reads what the map shows of the world now: one read of each window's place.
Lader::Scene SceneNow(App& app, const MapTransform& t, Places places = Places::Read) {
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
    const std::vector<MonitorInfo> monitors = MonitorsOf(st.metrics);
    for (int32_t i = 0; i < app.WindowCount; ++i) {
        const WindowEntry& e = app.WindowTable[static_cast<size_t>(i)];
        Lader::Scene::Window& w = scene.windows[static_cast<size_t>(i)];
        w.handle = e.Handle;
        w.flags = e.Flags;
        if (!IsShownForeignWindow(app.windowFacts(), e) || (e.Flags & FlagMinimized)) continue;
        // A window that has gone since the table was built is not drawn, nor
        // one its program parked far off (it is on no page).
        Rect r;
        const bool planned = places == Places::Planned && PendingDestination(app.mover, e.Handle, r);
        w.drawn = (planned || ReadWindowRect(app.mover, e.Handle, r)) && !IsParkedPlace(r);
        // The box is what the user sees of the window, its invisible borders left out.
        if (w.drawn) w.rect = FrameOf(r, InvisibleBorders(app.ws(), e.Handle));
        // A window on a held monitor is drawn as one that stays: it is on
        // the screen whatever the page, so once, in the view.
        if (w.drawn) w.movable = IsMovableWindow(app.windowFacts(), e) && !OnHeldMonitor(app.settings, monitors, r);
        w.everyPage = w.drawn && app.mover.Immovable.Contains(e.Handle);
    }
    return scene;
}

// The settings' look of the map.
MapStyle StyleOf(App& app) {
    const Settings& s = app.settings;
    MapStyle style;
    style.background = ui::ResolveColor(app.ui(), app.lader().pctLdr.BackColor());
    style.splitEnabled = s.SplitEnabled != 0;
    style.splitMode = s.SplitMode;
    style.splitColor = s.SplitColor;
    style.windowFrames = s.WindowFrames;
    style.frameGradient = s.FrameGradient != 0;
    style.frameActive = s.Frame_Act;
    style.frameNormal = s.Frame_Norm;
    style.frameGradientEnd = s.Frame_Grad;
    style.frameFixed = s.Frame_Fix;
    style.frameLight = s.Frame_Light;
    style.frameShadow = s.Frame_Shadow;
    style.viewFrame = s.FrameColor;
    return style;
}

// The renderer's scene of what was read: the marks with their icons, taken
// from the cache from the back of the z-order to the front.
MapScene RenderSceneOf(App& app, Lader& map, const MapTransform& t, const Lader::Scene& read) {
    const Settings& s = app.settings;
    const RuntimeState& st = app.state;
    MapScene scene;
    scene.monitors = st.metrics.Monitors;
    scene.iconSize = st.MapIconSize;
    scene.viewFrame = t.ViewFrame();
    scene.marks.resize(read.windows.size());
    const bool icons = s.WindowFrames == 0 || s.WindowFrames == 2;
    for (size_t i = read.windows.size(); i-- > 0;) {
        const WindowEntry& e = app.WindowTable[i];
        const Lader::Scene::Window& w = read.windows[i];
        MapSceneMark& m = scene.marks[i];
        m.drawn = w.drawn;
        if (!w.drawn) continue;
        m.rect = w.rect;
        m.movable = w.movable;
        m.everyPage = w.everyPage;
        m.active = e.Handle == read.foreground;
        m.desktop = TrimApiString(e.ClassName) == "Progman";
        m.selected = static_cast<int32_t>(i) == st.map.SelectedWindowIndex;
        m.hover = static_cast<int32_t>(i) == st.map.HoverWindowIndex;
        if (icons && IsMapWindow(app.windowFacts(), e)) m.icon = &IconOf(app, map, e.Handle, st.MapIconSize);
        // The full-screen map has room to name each window.
        if (st.map.FullMap && !m.desktop && IsMapWindow(app.windowFacts(), e)) m.title = TitleOf(app, map, e.Handle, e.Title);
    }
    return scene;
}

}  // namespace


bool HasHoverMark(const WindowFacts& facts, const Settings& settings, const WindowEntry& e) {
    if (!IsShownForeignWindow(facts, e) || (e.Flags & FlagMinimized) || TrimApiString(e.ClassName) == "Progman") return false;
    const int16_t frames = settings.WindowFrames;
    if (frames == 1 || frames == 2) return true;
    return frames == 0 && IsMapWindow(facts, e);
}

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

void ClearMapPicture(Lader& map, ui::Backend& backend, const MapTransform& t) {
    MapStyle style;
    style.background = ui::ResolveColor(backend, map.pctLdr.BackColor());
    RenderMapBackdrop(MapScene{}, t, style, map.pctLdr.Picture());
    map.drawnScene.shown = false;
}

void ApplyMapColors(Lader& map, ui::Backend& backend, const Settings& settings, const RuntimeState& state, Color background) {
    map.pctLdr.SetBackColor(background);
    const MapTransform t = CurrentMapTransform(map, settings, state);
    ClearMapPicture(map, backend, t);
    const Color c = map.pctLdr.Picture().GetPixel(t.PixelX(10 * t.twipsPerPixel.x), t.PixelY(10 * t.twipsPerPixel.y));
    map.lblClass.foreColor = LabelColorOn(c);
    // The label lies over the map: it takes the map's own face.
    map.lblClass.SetBackColor(c);
    map.pctLdr.Refresh();
}

namespace {

void DrawScene(App& app, const MapTransform& t, Lader::Scene scene) {
    Lader& map = app.lader();
    ++map.iconStamp;
    RenderMapBackdrop(RenderSceneOf(app, map, t, scene), t, StyleOf(app), map.pctLdr.Picture());
    DropUnusedIcons(map, app.WindowCount);
    DropUnusedTitles(map);
    const Rect frame = t.ViewFrame();
    map.DrawSqr(frame.left, frame.top, frame.right, frame.bottom);
    map.pctLdr.Refresh();
    map.drawnScene = std::move(scene);
}

}  // namespace

void ApplySettingsMapColors(Lader& map, ui::Backend& backend, const Settings& s, const RuntimeState& state) {
    ApplyMapColors(map, backend, s, state, s.ColorMode != 0 ? s.DeskColor : ui::SystemColorOf(kDesktopSystemColor));
}

static void DrawMap(App& app) {
    const MapTransform t = CurrentMapTransform(app.lader(), app.settings, app.state);
    DrawScene(app, t, SceneNow(app, t));
}

static void DrawMapAfterMove(App& app) {
    const MapTransform t = CurrentMapTransform(app.lader(), app.settings, app.state);
    DrawScene(app, t, SceneNow(app, t, Places::Planned));
}

static bool DrawMapIfChanged(App& app) {
    const MapTransform t = CurrentMapTransform(app.lader(), app.settings, app.state);
    Lader::Scene scene = SceneNow(app, t);
    if (scene == app.lader().drawnScene) return false;
    DrawScene(app, t, std::move(scene));
    return true;
}

void LaderView::Redraw() { DrawMap(app_); }
void LaderView::RedrawAfterMove() { DrawMapAfterMove(app_); }
bool LaderView::RedrawIfChanged() { return DrawMapIfChanged(app_); }

void DrawDragFrame(Lader& map, const Settings& settings, const RuntimeState& state, int32_t x, int32_t y) {
    const Rect frame = CurrentMapTransform(map, settings, state).FrameAt({x, y});
    // The frame no longer stands where the view is.
    map.drawnScene.shown = false;
    map.EraseSqr();
    map.DrawSqr(frame.left, frame.top, frame.right, frame.bottom);
    map.pctLdr.Refresh();
}

void Lader::DrawSqr(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const MapTransform t = CurrentMapTransform(app_.lader(), app_.settings, app_.state);
    Image& pic = pctLdr.Picture();
    // The buffer follows the picture when the map grows.
    if (sprite_.Width() < pic.Width() || sprite_.Height() < pic.Height())
        sprite_.Resize(std::max(sprite_.Width(), pic.Width()), std::max(sprite_.Height(), pic.Height()));
    sprite_.CopyFrom(pic, pic.Width(), pic.Height());
    DrawViewFrame(t, {left, top, right, bottom}, app_.settings.FrameColor, pic);
}

void Lader::EraseSqr() {
    Image& pic = pctLdr.Picture();
    pic.CopyFrom(sprite_, pic.Width(), pic.Height());
}

}  // namespace orv

#include "vscreen/screen_metrics.h"

#include <algorithm>
#include <cmath>

#include "core/app.h"
#include "core/scope_guards.h"
#include "ui/form1.h"  // the measurement sizes the icon window in pixels
#include "map/lader.h"  // setting the pages up loads the map window and keeps it topmost
#include "map/map_window.h"  // setting the pages up places and shows the map
#include "ui/frm_caret.h"  // the measurement sizes the title-bar icon to a caption button
#include "vscreen/sight.h"
#include "vscreen/window_routines.h"

namespace orv {

namespace {

int32_t RoundEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

Size MetricPair(WindowSystem& ws, int xIndex, int yIndex) { return {ws.GetSystemMetrics(xIndex), ws.GetSystemMetrics(yIndex)}; }

// Page index the view starts on when it starts "near the centre": 0, 0, 1, 1,
// 2 for 1 to 5 pages.
int32_t CentrePage(int pages) { return static_cast<int32_t>(std::floor(pages / 2.0 - 0.3)); }

int32_t FloorDiv(double v, int32_t d) { return d > 0 ? static_cast<int32_t>(std::floor(v / d)) : 0; }

}  // namespace

FrmDeskSize::FrmDeskSize(App& app) : ui::Form(app.ui(), "frmDeskSize") {
    borderStyle = ui::BorderStyle::Sizable;
    hasCaption = true;
    DblClick = [this] { UnloadForm(); };
}

void CheckScreenSize(App& app, const std::string& caption) {
    WindowSystem& ws = app.ws();
    RuntimeState& state = app.state;
    state.FrameSize = MetricPair(ws, ws::kSmCxFrame, ws::kSmCyFrame);
    state.DialogFrameSize = MetricPair(ws, ws::kSmCxDlgFrame, ws::kSmCyDlgFrame);
    state.CaptionButtonSize = MetricPair(ws, ws::kSmCxSize, ws::kSmCySize);
    const double tx = app.ui().TwipsPerPixelX();
    const double ty = app.ui().TwipsPerPixelY();

    {
        FrmDeskSize desk(app);
        desk.SetCaption(caption);
        desk.SetWindowState(ui::WindowState::Maximized);
        desk.Show();
        // The maximised window's outer rectangle (read in pixels, taken to
        // twips) less its sizing border is the work area, in twips.
        Rect outer;
        ws.GetWindowRect(desk.hWnd(), outer);
        const double left = outer.left * tx, top = outer.top * ty;
        const double width = outer.Width() * tx, height = outer.Height() * ty;
        const double borderX = tx * state.FrameSize.w, borderY = ty * state.FrameSize.h;
        state.WorkArea.left = RoundEven(left + borderX);
        state.WorkArea.top = RoundEven(top + borderY);
        state.WorkArea.width = RoundEven(width - 2 * borderX);
        state.WorkArea.height = RoundEven(height - 2 * borderY);
        desk.Hide();
        desk.UnloadForm();
    }

    // The icon window gets a 32 x 32 pixel client area. It has no title bar,
    // so the horizontal border allowance (twips) serves for both dimensions.
    Form1& icon = app.form1();
    icon.Show();
    const int32_t allowance = icon.Width() - icon.ScaleWidth();
    icon.Move(icon.Left(), icon.Top(), RoundEven(32 * tx) + allowance, RoundEven(32 * ty) + allowance);

    state.TwipsPerPixel = {RoundEven(tx), RoundEven(ty)};
    MeasureMonitors(ws, state);

    // The title-bar icon sits inside a caption button, one pixel in on each side.
    FrmCaret& caret = app.frmCaret();
    const int32_t caretW = state.CaptionButtonSize.w - 2, caretH = state.CaptionButtonSize.h - 2;
    caret.Move(caret.Left(), caret.Top(), RoundEven(tx * caretW), RoundEven(ty * caretH));
    caret.imgCaret.Move(0, 0, RoundEven(tx * caretW), RoundEven(ty * caretH));
    if (state.CaretShown == 0) caret.Hide();
}

void MeasureMonitors(WindowSystem& ws, RuntimeState& state) {
    std::vector<MonitorInfo> monitors = ws.EnumMonitors();
    if (monitors.size() <= 1) {
        state.ScreenSize = MetricPair(ws, ws::kSmCxScreen, ws::kSmCyScreen);
        state.DesktopOrigin = {0, 0};
        state.Monitors.clear();
        if (monitors.empty()) monitors = MonitorsOf(state);
    } else {
        const Rect bounds = BoundingRect(monitors);
        state.ScreenSize = {bounds.Width(), bounds.Height()};
        state.DesktopOrigin = {bounds.left, bounds.top};
    }
    state.Monitors = std::move(monitors);
}

std::vector<MonitorInfo> MonitorsOf(const RuntimeState& state) {
    if (!state.Monitors.empty()) return state.Monitors;
    const auto& wa = state.WorkArea;  // twips
    const Point tpp = state.TwipsPerPixel;
    const Rect area{0, 0, state.ScreenSize.w, state.ScreenSize.h};
    Rect work = area;
    if (wa.width > 0 && wa.height > 0 && tpp.x > 0 && tpp.y > 0)
        work = {RoundEven(static_cast<double>(wa.left) / tpp.x), RoundEven(static_cast<double>(wa.top) / tpp.y),
                RoundEven(static_cast<double>(wa.left + wa.width) / tpp.x), RoundEven(static_cast<double>(wa.top + wa.height) / tpp.y)};
    return {MonitorInfo{area, work, true, {}}};
}

Rect DesktopRect(const RuntimeState& state) {
    const Point o = state.DesktopOrigin;
    return {o.x, o.y, o.x + state.ScreenSize.w, o.y + state.ScreenSize.h};
}

Size PrimaryScreenSize(const RuntimeState& state) {
    for (const MonitorInfo& m : state.Monitors)
        if (m.primary) return {m.area.Width(), m.area.Height()};
    return state.ScreenSize;
}

Point ScreenToVirtual(const RuntimeState& state, Point screen) {
    return {screen.x - state.DesktopOrigin.x + state.ViewPos.x, screen.y - state.DesktopOrigin.y + state.ViewPos.y};
}

Point VirtualToScreen(const RuntimeState& state, Point v) {
    return {v.x - state.ViewPos.x + state.DesktopOrigin.x, v.y - state.ViewPos.y + state.DesktopOrigin.y};
}

PagePlace PagePlaceOf(const RuntimeState& state, const Rect& window) {
    const Size page = state.ScreenSize;
    const Point v = ScreenToVirtual(state, {window.left, window.top});
    const double cx = v.x + window.Width() / 2.0, cy = v.y + window.Height() / 2.0;
    const Point index{FloorDiv(cx, page.w), FloorDiv(cy, page.h)};
    const Point corner{v.x - index.x * page.w + state.DesktopOrigin.x, v.y - index.y * page.h + state.DesktopOrigin.y};
    return {index, {corner.x, corner.y, corner.x + window.Width(), corner.y + window.Height()}};
}

Rect ScreenRectOf(const RuntimeState& state, Point page, const Rect& onScreen) {
    const Size size = state.ScreenSize;
    return onScreen.Offset(page.x * size.w - state.ViewPos.x, page.y * size.h - state.ViewPos.y);
}

Size ViewRangeOf(const Settings& settings, Size screen) {
    const auto barLimit = [](int32_t v) { return std::clamp<int32_t>(v, -32768, 32767); };
    return {barLimit((settings.hMulti - 1) * screen.w), barLimit((settings.vMulti - 1) * screen.h)};
}

void InitVirtualScreen(App& app) {
    RuntimeState& state = app.state;
    const Settings& settings = app.settings;
    const BusyScope busy(state);
    Lader& map = app.lader();
    map.LoadForm();

    const int32_t w = state.ScreenSize.w, h = state.ScreenSize.h;
    if (settings.InitPos != 0) state.ViewPos = {0, 0};
    else state.ViewPos = {w * CentrePage(settings.hMulti), h * CentrePage(settings.vMulti)};
    state.InitialViewPos = state.ViewPos;
    state.ViewOffset = {0, 0};

    app.ViewRange = ViewRangeOf(settings, state.ScreenSize);
    Report(app.events.ViewRangeSet, app.ViewRange);
    Report(app.events.ViewChosen, state.ViewPos);

    if (settings.VDispMode == 1)
        state.InitialViewPos = {RoundEven((settings.hMulti - 1) * w / 2.0), RoundEven((settings.vMulti - 1) * h / 2.0)};

    PlaceMap(app);
    ShowMap(app);
    state.MapVisible = 1;
    state.AutoHideCount = 0;
    if (settings.TopMost) SetTopmost(app, map.hWnd());
}

}  // namespace orv

#include "vscreen/screen_metrics.h"

#include <algorithm>
#include <cmath>

#include "core/app.h"
#include "core/scope_guards.h"
#include "model/sight.h"
#include "model/window_routines.h"
#include "platform/rounding.h"
#include "settings/settings_keys.h"  // the grid sizes the dialog offers
#include "vscreen/monitor_pages.h"
#include "vscreen/view_writer.h"

namespace orv {

namespace {

Size MetricPair(WindowSystem& ws, int xIndex, int yIndex) { return {ws.GetSystemMetrics(xIndex), ws.GetSystemMetrics(yIndex)}; }

// Page index the view starts on when it starts "near the centre": 0, 0, 1, 1,
// 2 for 1 to 5 pages.
int32_t CentrePage(int pages) { return static_cast<int32_t>(std::floor(pages / 2.0 - 0.3)); }

}  // namespace

FrmDeskSize::FrmDeskSize(App& app) : ui::Form(app.ui(), "frmDeskSize") {
    // The border has to be the sizing kind, because CheckScreenSize takes off kSmCxFrame and
    // kSmCyFrame, which measure that border.
    borderStyle = ui::BorderStyle::Sizable;
    hasCaption = true;
    DblClick = [this] { UnloadForm(); };
}

void CheckScreenSize(App& app, const std::string& caption) {
    WindowSystem& ws = app.ws();
    RuntimeState& state = app.state;
    ViewWriter::Metrics(state).FrameSize = MetricPair(ws, ws::kSmCxFrame, ws::kSmCyFrame);
    ViewWriter::Metrics(state).DialogFrameSize = MetricPair(ws, ws::kSmCxDlgFrame, ws::kSmCyDlgFrame);
    ViewWriter::Metrics(state).CaptionButtonSize = MetricPair(ws, ws::kSmCxSize, ws::kSmCySize);
    const double tx = app.ui().TwipsPerPixelX();
    const double ty = app.ui().TwipsPerPixelY();

    // The icon window comes first, so it is the window below the measuring
    // one when that goes and the system hands the foreground on: to our own
    // window, not another program's. Handed to another program's thread while
    // we activate our windows, the activation can reach that thread after
    // ours, and it then takes itself for active though not in front; Wine
    // then gives it no keyboard when it is clicked later.
    IconWindowView& icon = app.iconWindow();
    // The first measurement shows it (start-up then applies IconVis); a later
    // one leaves it as it is: a hidden icon window shown would take the
    // keyboard, in sleep mode too.
    if (!state.startup.StartupDone) icon.Show();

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
        const double borderX = tx * state.metrics.FrameSize.w, borderY = ty * state.metrics.FrameSize.h;
        ViewWriter::Metrics(state).WorkArea.left = RoundToInt(left + borderX);
        ViewWriter::Metrics(state).WorkArea.top = RoundToInt(top + borderY);
        ViewWriter::Metrics(state).WorkArea.width = RoundToInt(width - 2 * borderX);
        ViewWriter::Metrics(state).WorkArea.height = RoundToInt(height - 2 * borderY);
        desk.Hide();
        desk.UnloadForm();
    }

    // The icon window gets a 32 x 32 pixel client area.
    icon.SetInsideSize(RoundToInt(32 * tx), RoundToInt(32 * ty));

    ViewWriter::Metrics(state).TwipsPerPixel = {RoundToInt(tx), RoundToInt(ty)};
    MeasureMonitors(ws, ViewWriter::Metrics(state));

    // The title-bar icon sits inside a caption button, one pixel in on each side.
    CaretView& caret = app.caretView();
    const int32_t caretW = state.metrics.CaptionButtonSize.w - 2, caretH = state.metrics.CaptionButtonSize.h - 2;
    caret.SetSize(RoundToInt(tx * caretW), RoundToInt(ty * caretH));
    if (state.caret.CaretShown == 0) caret.Hide();
}

void MeasureMonitors(WindowSystem& ws, ScreenMetrics& metrics) {
    std::vector<MonitorInfo> monitors = ws.EnumMonitors();
    if (monitors.size() <= 1) {
        metrics.ScreenSize = MetricPair(ws, ws::kSmCxScreen, ws::kSmCyScreen);
        metrics.DesktopOrigin = {0, 0};
        // Emptied first because MonitorsOf returns a list that is already there; the previous
        // layout would otherwise come back in place of one built from the new ScreenSize.
        metrics.Monitors.clear();
        if (monitors.empty()) monitors = MonitorsOf(metrics);
    } else {
        // Monitors spanning -1280 to 0 and 0 to 1920 make a page 3200 pixels wide with
        // DesktopOrigin.x at -1280.
        const Rect bounds = BoundingRect(monitors);
        metrics.ScreenSize = {bounds.Width(), bounds.Height()};
        metrics.DesktopOrigin = {bounds.left, bounds.top};
    }
    metrics.Monitors = std::move(monitors);
}

std::vector<MonitorInfo> MonitorsOf(const ScreenMetrics& metrics) {
    if (!metrics.Monitors.empty()) return metrics.Monitors;
    const auto& wa = metrics.WorkArea;  // twips
    const TwipsScale& tpp = metrics.TwipsPerPixel;
    const Rect area = DesktopRect(metrics);
    Rect work = area;
    if (wa.width > 0 && wa.height > 0 && tpp.x > 0 && tpp.y > 0)
        work = {RoundToInt(tpp.PixelsX(wa.left)), RoundToInt(tpp.PixelsY(wa.top)), RoundToInt(tpp.PixelsX(wa.left + wa.width)),
                RoundToInt(tpp.PixelsY(wa.top + wa.height))};
    return {MonitorInfo{area, work, true, {}}};
}

Coordinates CoordinatesOf(const ScreenMetrics& metrics, Point view) { return {metrics.DesktopOrigin, metrics.ScreenSize, view}; }

Coordinates CoordinatesOf(const RuntimeState& state) { return CoordinatesOf(state.metrics, state.view.ViewPos); }

Rect DesktopRect(const ScreenMetrics& metrics) { return CoordinatesOf(metrics, {}).Desktop(); }

Size LargestGrid(const ScreenMetrics& metrics) {
    const Rect d = DesktopRect(metrics);
    const auto axis = [](int32_t corner, int32_t size, const SettingKey& key) {
        return std::clamp<int32_t>(PagesWithinReach(corner, size), static_cast<int32_t>(key.range.min),
                                   static_cast<int32_t>(key.range.max));
    };
    return {axis(d.left, d.Width(), KeyOf(&Settings::hMulti)), axis(d.top, d.Height(), KeyOf(&Settings::vMulti))};
}

Size PrimaryScreenSize(const ScreenMetrics& metrics) {
    // With no monitor list, or none marked primary, the page size stands in.
    for (const MonitorInfo& m : metrics.Monitors)
        if (m.primary) return {m.area.Width(), m.area.Height()};
    return metrics.ScreenSize;
}

Point ScreenToVirtual(const RuntimeState& state, Point screen) { return CoordinatesOf(state).ScreenToVirtual(screen); }

Point VirtualToScreen(const RuntimeState& state, Point v) { return CoordinatesOf(state).VirtualToScreen(v); }

PagePlace PagePlaceOf(const RuntimeState& state, const Rect& window) {
    const Coordinates c = CoordinatesOf(state);
    return {c.PageOf(window), c.OnItsPage(window)};
}

Rect ScreenRectOf(const RuntimeState& state, Point page, const Rect& onScreen) {
    const Coordinates c = CoordinatesOf(state);
    return c.VirtualToScreen(c.WithPageInView(page).ScreenToVirtual(onScreen));
}

Size ViewRangeOf(const Settings& settings, Size screen) {
    const auto barLimit = [](int32_t v) { return std::clamp<int32_t>(v, -32768, 32767); };
    // Three pages of 1920 pixels allow 3840, a single page 0; twenty pages would need 36480 and
    // are held at 32767.
    return {barLimit((settings.hMulti - 1) * screen.w), barLimit((settings.vMulti - 1) * screen.h)};
}

void InitVirtualScreen(App& app) {
    RuntimeState& state = app.state;
    const Settings& settings = app.settings;
    const BusyScope busy(state);
    MapView& map = app.mapView();
    map.Load();

    const int32_t w = state.metrics.ScreenSize.w, h = state.metrics.ScreenSize.h;
    if (settings.InitPos != 0) ViewWriter::View(state).ViewPos = {0, 0};
    else ViewWriter::View(state).ViewPos = {w * CentrePage(settings.hMulti), h * CentrePage(settings.vMulti)};
    ViewWriter::View(state).InitialViewPos = ViewWriter::View(state).ViewPos;
    ViewWriter::View(state).ViewOffset = {0, 0};
    AlignMonitorViews(state);
    ViewWriter::View(state).ActingMonitor = 0;

    app.ViewRange = ViewRangeOf(settings, state.metrics.ScreenSize);
    Report(app.events.ViewRangeSet, app.ViewRange);
    Report(app.events.ViewChosen, state.view.ViewPos);

    if (settings.VDispMode == 1)
        ViewWriter::View(state).InitialViewPos = {RoundToInt((settings.hMulti - 1) * w / 2.0), RoundToInt((settings.vMulti - 1) * h / 2.0)};

    map.PlaceBesideAnchor();
    map.Show();
    map.MarkShown();
    if (settings.TopMost) SetTopmost(app.mover, map.Handle());
}

void RestoreViewPos(RuntimeState& state, Point viewPos) { ViewWriter::View(state).ViewPos = viewPos; }

void RestoreViewOffset(RuntimeState& state, Point viewOffset) { ViewWriter::View(state).ViewOffset = viewOffset; }

}  // namespace orv

#include "vscreen/stalk.h"

#include <cmath>
#include <string>

#include "core/app.h"
#include "core/debug_log.h"
#include "core/scope_guards.h"
#include "model/window_routines.h"
#include "platform/rounding.h"
#include "tracking/snapshot.h"
#include "tracking/window_filters.h"
#include "tracking/window_table.h"
#include "vscreen/monitor_pages.h"
#include "vscreen/screen_metrics.h"
#include "vscreen/screen_move.h"
#include "vscreen/view_writer.h"

namespace orv {

namespace {

// A title bar hidden above the screen by more than this (pixels) is out of sight.
constexpr int32_t kTitleAboveLimit = -8;
constexpr double kSecondsPerDay = 86400;

// The activation came through the taskbar: its popup of grouped buttons, or
// the pointer on the taskbar itself (strictly inside, screen pixels).
bool SourceAccepted(App& app) {
    WindowSystem& ws = app.ws();
    if (app.state.foreground.TaskGroupState == 2 || app.settings.TaskBarSense == 0) return true;
    Rect bar;
    ws.GetWindowRect(ws.FindWindow("Shell_TrayWnd", ""), bar);
    const Point p = ws.GetCursorPos();
    return bar.left < p.x && p.x < bar.right && bar.top < p.y && p.y < bar.bottom;
}

bool OutOfSight(const ScreenMetrics& metrics, const Rect& r) {
    const double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
    const Rect desktop = DesktopRect(metrics);  // screen pixels
    return cx < desktop.left || r.top < desktop.top + kTitleAboveLimit || cy > desktop.bottom || cx > desktop.right;
}

// Not the all-zero rectangle, not empty, not far outside the virtual screen,
// not parked by its program.
bool Plausible(const Settings& settings, const RuntimeState& st, const Rect& r) {
    if (IsParkedPlace(r)) return false;
    const int32_t w = st.metrics.ScreenSize.w, h = st.metrics.ScreenSize.h;
    const Point v = CoordinatesOf(st).ScreenToVirtual(Point{r.left, r.top});
    const int32_t vx = v.x, vy = v.y;
    return r.top + r.bottom != 0 && r.left + r.right != 0 && r.top != r.bottom && r.left != r.right &&
           vx <= settings.hMulti * w && vy <= settings.vMulti * h && vx >= -w && vy > -h;
}

// A window detected within the last second is left where it is: it is still
// being placed by its program.
bool OldEnoughAndMovable(App& app, WindowHandle window) {
    for (int i = 0; i < app.WindowCount; ++i) {
        const WindowEntry& e = app.WindowTable[static_cast<size_t>(i)];
        if (e.Handle != window) continue;
        if (!e.FirstSeen) return false;  // not yet seen by a rebuild: just detected
        double age = app.clock().SecondsSinceMidnight() - *e.FirstSeen;
        if (age < -0.5) age += kSecondsPerDay;  // seen before midnight
        if (age >= 0 && age <= 1) return false;
        return IsMovableWindow(app.windowFacts(), e);
    }
    return false;
}

}  // namespace

void StalkWindow(App& app, WindowHandle window) {
    RuntimeState& st = app.state;
    WindowSystem& ws = app.ws();
    const bool accepted = SourceAccepted(app);
    Rect r;
    ReadWindowRect(app.mover, window, r);
    const bool enabled = app.settings.AutoMove == 1 && !st.map.MapGrabActive;
    if (Plausible(app.settings, app.state, r) && OutOfSight(st.metrics, r) && accepted && enabled) {
        const BusyScope busy(st);
        bool follow;
        if (st.moves.ForceFollow) {
            follow = true;
            ViewWriter::Moves(st).ForceFollow = 0;
        } else {
            follow = OldEnoughAndMovable(app, window);
        }
        if (follow) {
            JumpToWindow(app, window);
            app.ui().PumpMessages();
            if (!st.map.MapVisible) Report(app.events.MapWanted);
            app.log.Add("stalk:" + TrimApiString(ws.GetClassName(window)) + "  ");
            app.ui().PumpMessages();
        }
    }
    if (st.map.MapVisible && st.activity.BusyDepth() == 0) ScanNewWindows(app);
}

bool LiesOutOfView(WindowMover& mover, const Settings& settings, const RuntimeState& state, WindowHandle window) {
    Rect r;
    return ReadWindowRect(mover, window, r) && Plausible(settings, state, r) && OutOfSight(state.metrics, r);
}

void FollowPickedWindow(App& app, WindowHandle window) {
    RuntimeState& st = app.state;
    if (LiesOutOfView(app.mover, app.settings, app.state, window)) {
        const BusyScope busy(st);
        JumpToWindow(app, window);
        app.ui().PumpMessages();
        app.log.Add("stalk:" + TrimApiString(app.ws().GetClassName(window)) + "  ");
    }
    if (st.map.MapVisible && st.activity.BusyDepth() == 0) ScanNewWindows(app);
}

void JumpToWindow(App& app, WindowHandle window) {
    const RuntimeState& st = app.state;
    Rect r;
    ReadWindowRect(app.mover, window, r);
    // Its own monitor's view follows it.
    if (OwnPagesPerMonitor(app.settings, st)) ActOnMonitor(app.settings, app.state, HomeMonitorOf(st.metrics.Monitors, DesktopRect(st.metrics), r));
    const TwipsScale& tpp = st.metrics.TwipsPerPixel;
    const double areaLeft = tpp.PixelsX(st.metrics.WorkArea.left), areaWidth = tpp.PixelsX(st.metrics.WorkArea.width);
    const double areaTop = tpp.PixelsY(st.metrics.WorkArea.top), areaHeight = tpp.PixelsY(st.metrics.WorkArea.height);
    // The view at which the window's centre is at the centre of the work area.
    const Coordinates c = CoordinatesOf(st);
    const PointF centre = c.ScreenToVirtual(PointF{(r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0});
    const PointF workCentre = c.ScreenToDesktop(PointF{areaLeft + areaWidth / 2, areaTop + areaHeight / 2});
    double tx = centre.x - workCentre.x;
    double ty = centre.y - workCentre.y;
    if (app.settings.AutoMoveSnap && st.metrics.Monitors.size() > 1) {
        // The page of the window's centre: with monitors of different sizes
        // the work area's centre lies far from the page's, and the view that
        // centres the window there can round to a neighbouring page.
        const Point page = PagePlaceOf(st, r).page;
        tx = static_cast<double>(page.x) * st.metrics.ScreenSize.w;
        ty = static_cast<double>(page.y) * st.metrics.ScreenSize.h;
    } else if (app.settings.AutoMoveSnap) {
        const int32_t w = st.metrics.ScreenSize.w, h = st.metrics.ScreenSize.h;
        tx = static_cast<double>(RoundToInt(tx / w)) * w;
        ty = static_cast<double>(RoundToInt(ty / h)) * h;
    }
    ScreenMove(app, RoundToInt(tx), RoundToInt(ty));
}

void FollowNextForeground(RuntimeState& state) { ViewWriter::Moves(state).ForceFollow = 1; }

}  // namespace orv

#include "vscreen/display_change.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/app.h"
#include "core/debug_log.h"
#include "core/scope_guards.h"
#include "model/in_sight.h"
#include "model/sight.h"
#include "model/window_routines.h"
#include "platform/rounding.h"
#include "tracking/window_filters.h"
#include "vscreen/monitor_pages.h"
#include "vscreen/screen_metrics.h"
#include "vscreen/view_writer.h"

namespace orv {

namespace {

constexpr const char* kCaption = "screen size check of ORVANE";

struct Layout {
    std::vector<MonitorInfo> monitors;
    Size page;
    Rect desktop;  // screen pixels
};

Layout LayoutOf(const ScreenMetrics& metrics) { return {MonitorsOf(metrics), metrics.ScreenSize, DesktopRect(metrics)}; }

// "left,top,right,bottom" of each monitor, screen pixels, primary first.
std::string Describe(const Layout& layout) {
    std::string text;
    for (const MonitorInfo& m : layout.monitors) {
        if (!text.empty()) text += ' ';
        text += std::to_string(m.area.left) + ',' + std::to_string(m.area.top) + ',' + std::to_string(m.area.right) + ',' +
                std::to_string(m.area.bottom);
    }
    return text;
}

struct Placed {
    int index;       // in the window table
    Rect now;        // screen pixels
    PagePlace place;
    Maximized maximized;
    FrameBorders borders;  // sight and placement are the visible frame's
};

std::vector<Placed> MovableWindowPlaces(App& app) {
    std::vector<Placed> placed;
    for (int i = 0; i < app.WindowCount; ++i) {
        const WindowEntry& e = app.WindowTable[static_cast<size_t>(i)];
        Rect r, frame;
        FrameBorders borders;
        if (!IsMovableWindow(app.windowFacts(), e) || !ReadWindowRect(app.mover, e.Handle, r) ||
            !ReadVisibleFrame(app.mover, e.Handle, frame, borders))
            continue;
        placed.push_back({i, r, PagePlaceOf(app.state, r), MaximizedOf(e), borders});
    }
    return placed;
}

int32_t Scaled(int32_t v, int32_t from, int32_t to) {
    return from > 0 ? RoundToInt(static_cast<double>(v) * to / from) : v;
}

Point Scaled(Point p, Size from, Size to) { return {Scaled(p.x, from.w, to.w), Scaled(p.y, from.h, to.h)}; }

// The view, its start and its travel keep their pages on the new page size.
void ScaleView(App& app, Size from, Size to) {
    RuntimeState& st = app.state;
    const Settings& s = app.settings;
    ViewWriter::View(st).ViewPos = Scaled(ViewWriter::View(st).ViewPos, from, to);
    ViewWriter::View(st).InitialViewPos = Scaled(ViewWriter::View(st).InitialViewPos, from, to);
    ViewWriter::View(st).ViewOffset = Scaled(ViewWriter::View(st).ViewOffset, from, to);
    app.ViewRange = ViewRangeOf(s, to);
    Report(app.events.ViewRangeSet, app.ViewRange);
    if (s.VDispMode == 0) {
        ViewWriter::View(st).ViewPos.x = std::clamp(ViewWriter::View(st).ViewPos.x, 0, (s.hMulti - 1) * to.w);
        ViewWriter::View(st).ViewPos.y = std::clamp(ViewWriter::View(st).ViewPos.y, 0, (s.vMulti - 1) * to.h);
        Report(app.events.ViewChosen, st.view.ViewPos);
    }
}

// The monitors' areas from the desktop's corner: the same for a layout
// whose primary only changed.
std::vector<Rect> Shape(const Layout& layout) {
    std::vector<Rect> shape;
    for (const MonitorInfo& m : layout.monitors) shape.push_back(m.area.Offset(-layout.desktop.left, -layout.desktop.top));
    std::sort(shape.begin(), shape.end(), [](const Rect& a, const Rect& b) {
        return a.left != b.left ? a.left < b.left : a.top < b.top;
    });
    return shape;
}

bool SameAreas(const Layout& a, const Layout& b) {
    return std::equal(a.monitors.begin(), a.monitors.end(), b.monitors.begin(), b.monitors.end(),
                      [](const MonitorInfo& x, const MonitorInfo& y) { return x.area == y.area; });
}

bool SameSize(const MonitorInfo& a, const MonitorInfo& b) {
    return a.area.Width() == b.area.Width() && a.area.Height() == b.area.Height();
}

// Which monitor of the new layout shows what each monitor of the old one
// showed (-1: gone). The system names no monitor, so they are matched by
// what stays: where the monitors stand is unchanged when only the primary
// changed (every screen position moves with the new corner); otherwise a
// monitor keeps its size when only its place or its being primary changed
// (the primary unplugged makes another the primary); what is left pairs
// the primaries, then the rest in order (a resolution change).
std::vector<int> Successors(const Layout& before, const Layout& after) {
    std::vector<int> successor(before.monitors.size(), -1);
    std::vector<bool> taken(after.monitors.size(), false);
    const auto pair = [&](const auto& matches) {
        for (size_t i = 0; i < before.monitors.size(); ++i) {
            if (successor[i] >= 0) continue;
            for (size_t j = 0; j < after.monitors.size(); ++j) {
                if (taken[j] || !matches(before.monitors[i], after.monitors[j])) continue;
                successor[i] = static_cast<int>(j);
                taken[j] = true;
                break;
            }
        }
    };
    if (Shape(before) == Shape(after)) {
        pair([&](const MonitorInfo& a, const MonitorInfo& b) {
            return a.area.Offset(-before.desktop.left, -before.desktop.top) ==
                   b.area.Offset(-after.desktop.left, -after.desktop.top);
        });
    }
    pair([](const MonitorInfo& a, const MonitorInfo& b) { return a.primary == b.primary && SameSize(a, b); });
    pair([](const MonitorInfo& a, const MonitorInfo& b) { return SameSize(a, b); });
    pair([](const MonitorInfo& a, const MonitorInfo& b) { return a.primary && b.primary; });
    pair([](const MonitorInfo& a, const MonitorInfo& b) { return !a.primary && !b.primary; });
    return successor;
}

// `r`'s corner moved from `from`'s corner to `to`'s, its offset scaled by the
// two rectangles' sizes; its size kept.
Rect Rescaled(const Rect& r, const Rect& from, const Rect& to) {
    const Point within = Scaled(Point{r.left - from.left, r.top - from.top}, Size{from.Width(), from.Height()},
                                Size{to.Width(), to.Height()});
    return Rect{0, 0, r.Width(), r.Height()}.Offset(to.left + within.x, to.top + within.y);
}

// A window's place within its page on the new layout (screen pixels with its
// page in view): on the monitor that took over its own, at the same place
// scaled to that monitor; where its monitor is gone, at the same place within
// the page scaled to the new page. Then into sight by the rule gathering
// uses, should its title bar lie on no monitor; a maximised window goes to
// the maximised place of its monitor, its border never scaled.
Rect NewPlace(const Layout& before, const Layout& after, const std::vector<int>& successor, const Rect& onScreen,
              const SightArea& sight, Maximized maximized, const FrameBorders& borders) {
    const size_t own = MonitorIndexOf(before.monitors, onScreen);
    const int next = successor[own];
    const Rect moved = next >= 0 ? Rescaled(onScreen, before.monitors[own].area, after.monitors[static_cast<size_t>(next)].area)
                                 : Rescaled(onScreen, before.desktop, after.desktop);
    // Only the work areas changed (a taskbar moved): nothing moved under the
    // windows, so whatever can still be reached stays.
    if (SameAreas(before, after)) return IntoSight(after.monitors, moved);
    const Rect frame = FrameOf(moved, borders);
    if (IsInSight(frame, sight, maximized)) return moved;
    const Point to = WindowPlaceFor(PlaceOnItsMonitor(frame, sight, maximized), borders);
    return moved.Offset(to.x - moved.left, to.y - moved.top);
}

}  // namespace

void DisplayChanged(App& app) {
    RuntimeState& st = app.state;
    if (st.activity.BusyDepth() != 0 || st.activity.ScreenMoveActive() || st.activity.ScanActive()) {
        ViewWriter::Moves(st).DisplayChangePending = true;
        return;
    }
    MeasureDesktopAgain(app, kCaption);
}

void MeasureDesktopAgain(App& app, const std::string& caption) {
    RuntimeState& st = app.state;
    ViewWriter::Moves(st).DisplayChangePending = false;
    // Where each monitor has its own pages, every window's page is taken as
    // seen from the primary's view, which all monitors share after the
    // change: what each monitor shows now is on the page in view then, and
    // a window of a monitor that goes comes to the primary's page in view.
    ActOnMonitor(app, 0);
    const Layout before = LayoutOf(st.metrics);
    const std::vector<Placed> placed = MovableWindowPlaces(app);
    CheckScreenSize(app, caption);
    const Layout after = LayoutOf(st.metrics);
    app.log.Add("displaychange: " + Describe(before) + " -> " + Describe(after));

    const BusyScope busy(st);
    ScaleView(app, before.page, after.page);
    AlignMonitorViews(st);
    const std::vector<int> successor = Successors(before, after);
    const SightArea sight = SightAreaOf(st.metrics);
    MoveBatch batch(app.mover, app.TableView());
    for (const Placed& p : placed) {
        const Rect to =
            ScreenRectOf(st, p.place.page, NewPlace(before, after, successor, p.place.onScreen, sight, p.maximized, p.borders));
        if (to.left != p.now.left || to.top != p.now.top) batch.Move(p.index, p.now, to.left, to.top);
    }
    batch.RepaintUncovered();
    app.mapView().PlaceBesideAnchor();
    app.mapView().Redraw();
}

}  // namespace orv

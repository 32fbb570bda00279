// Showing and hiding the map, with the scroll and fade animations, and
// full-screen mode. The animations step on the system's millisecond clock and
// let messages through on every step, so a screen move can cut them short
// (AnimationAbort) and the layout waits for them (MapAnimating).
#include <cmath>

#include "core/app.h"
#include "map/lader.h"
#include "map/lader_view.h"
#include "map/map_window.h"
#include "map/map_writer.h"
#include "model/window_routines.h"
#include "platform/rounding.h"
#include "tracking/window_table.h"

namespace orv {

namespace {


bool Fades(const App& app) { return app.settings.AnimationType == 1; }

// Waits until the millisecond clock moves on, letting messages through.
void WaitForClock(App& app) {
    const uint32_t start = app.clock().TickCount();
    do app.ui().PumpMessages();
    while (app.clock().TickCount() == start);
}

// Ends an animation early when a screen move asked for it.
bool TakeAbort(MapState& map) {
    if (map.AnimationAbort != 1) return false;
    map.AnimationAbort = 0;
    return true;
}

void FinalShowState(App& app) {
    const RuntimeState& st = app.state;
    const WindowHandle map = app.lader().hWnd();
    if (Fades(app)) SetOpacity(app.ws(), app.state, map, app.settings.Transparency);
    else SizeWindow(app.mover, map, st.map.MapShowState.width, st.map.MapShowState.height, Redraw::Yes);
}

void ShowMap(App& app) {
    RuntimeState& st = app.state;
    const Settings& s = app.settings;
    Lader& map = app.lader();
    // A ShowMap further up the call chain is animating: finish it at once.
    if (st.map.MapShowState.inProgress) {
        FinalShowState(app);
        return;
    }
    MapWriter::Map(st).MapShowState.inProgress = 1;
    map.Hide();
    app.mapView().Redraw();

    const bool animate = st.map.MapVisible == 0 && s.MapAnimation == 1;
    if (animate) {
        MapWriter::Map(st).MapAnimating = 1;
        if (Fades(app)) {
            SetOpacity(app.ws(), app.state, map.hWnd(), 10);
        } else {
            // The map's size is in its own twips, at the DPI of its monitor.
            MapWriter::Map(st).MapShowState.width = RoundToInt(map.PixelScale().PixelsX(map.Width()));
            MapWriter::Map(st).MapShowState.height = RoundToInt(map.PixelScale().PixelsY(map.Height()));
            SizeWindow(app.mover, map.hWnd(), st.map.MapShowState.width, RoundToInt(st.map.MapShowState.height * 0.1), Redraw::Yes);
        }
        app.ui().PumpMessages();
    }
    // Later shows never take the keyboard from the user's window; the first,
    // at start-up, is the program being started and becomes active as a newly
    // started program does, so that its keys work from the first moment.
    if (map.hWnd() != 0 && map.EverShown()) map.ShowNoActivate();
    else map.Show();
    map.MarkShown();
    app.ui().PumpMessages();
    if (st.activity.BusyDepth() == 0) ScanNewWindows(app);

    if (animate) {
        // Single-precision steps on a double counter: the last step stays
        // short of 1 (scroll 0.2 to 0.8, fade 0.2 to 0.9).
        const float step = Fades(app) ? 0.1f : 0.2f;
        for (double f = 0.2; f <= 1.0; f += step) {
            if (Fades(app)) SetOpacity(app.ws(), app.state, map.hWnd(), static_cast<int16_t>(RoundToInt(f * s.Transparency)));
            else SizeWindow(app.mover, map.hWnd(), st.map.MapShowState.width, RoundToInt(f * st.map.MapShowState.height), Redraw::Yes);
            app.ui().PumpMessages();
            if (TakeAbort(MapWriter::Map(app.state))) break;
            WaitForClock(app);
        }
        MapWriter::Map(st).MapAnimating = 0;
        FinalShowState(app);
        app.ui().PumpMessages();
    }

    MapWriter::Map(st).AutoHideCount = 0;
    MapWriter::Map(st).MapVisible = 1;
    map.ShowVisCaption(true);
    if (s.TopMost) {
        SetTopmost(app.mover, map.hWnd());
        SetTopmost(app.mover, app.iconWindow().Handle());
    }
    MapWriter::Map(st).MapShowState.inProgress = 0;
}

void HideMap(App& app) {
    RuntimeState& st = app.state;
    const Settings& s = app.settings;
    Lader& map = app.lader();
    MapWriter::Map(st).SelectedWindowIndex = -1;
    map.lblClass.SetCaption("");
    // With neither the icon window nor the tray icon nothing could bring the
    // map back: only full-screen mode is left.
    if (s.IconVis == 0 && s.TrayIcon == 0) {
        if (st.map.FullMap) app.mapView().ToggleFull();
        return;
    }
    if (st.map.MapVisible == 1 && !st.map.FullMap && s.MapAnimation == 1) {
        MapWriter::Map(st).MapAnimating = 1;
        const double w = map.PixelScale().PixelsX(map.Width());
        const double h = map.PixelScale().PixelsY(map.Height());
        const float step = Fades(app) ? 0.05f : 0.1f;
        for (double f = 1.0; f >= 0.04; f -= step) {
            if (Fades(app)) SetOpacity(app.ws(), app.state, map.hWnd(), static_cast<int16_t>(RoundToInt(f * s.Transparency)));
            else SizeWindow(app.mover, map.hWnd(), RoundToInt(w), RoundToInt(f * h), Redraw::Yes);
            WaitForClock(app);
            if (TakeAbort(MapWriter::Map(app.state))) break;
        }
        map.Hide();
        MapWriter::Map(st).MapAnimating = 0;
        // Whole again for the next show.
        if (Fades(app)) SetOpacity(app.ws(), app.state, map.hWnd(), s.Transparency);
        else SizeWindow(app.mover, map.hWnd(), RoundToInt(w), RoundToInt(h), Redraw::Yes);
    }
    map.Hide();
    app.ui().PumpMessages();
    MapWriter::Map(st).MapVisible = 0;
    MapWriter::Map(st).AutoHideCount = 0;
    if (st.map.FullMap) app.mapView().ToggleFull();
    map.ShowVisCaption(false);
}

void ToggleFullMap(App& app) {
    RuntimeState& st = app.state;
    const Settings& s = app.settings;
    Lader& map = app.lader();
    map.Hide();
    if (st.map.FullMap) {
        MapWriter::Map(st).FullMap = 0;
        if (s.MapResizable != 0) SetThickFrame(app.mover, map.hWnd(), ThickFrame::Remove);
        map.Move(map.Left(), map.Top(), st.map.NormalMapSize.w, st.map.NormalMapSize.h);
        app.mapView().PlaceBesideAnchor();
        map.Form_Resize();
    } else {
        MapWriter::Map(st).NormalMapSize = {map.Width(), map.Height()};
        // Full screen always has a sizing border.
        if (s.MapResizable != 0) SetThickFrame(app.mover, map.hWnd(), ThickFrame::Add);
        map.Move(st.metrics.WorkArea.left, st.metrics.WorkArea.top, st.metrics.WorkArea.width, st.metrics.WorkArea.height);
        MapWriter::Map(st).FullMap = 1;
        MapWriter::Map(st).MapVisible = 1;
        app.mapView().Show();
    }
    if (st.map.MapVisible == 1) {
        map.Show();
        ForceForeground(app.mover, map.hWnd());
        app.mapView().Redraw();
    }
    app.ui().PumpMessages();
}

void HideMapAtOnce(App& app) {
    // Marked hidden first, so the map goes without its animation.
    MapWriter::Map(app.state).MapVisible = 0;
    app.mapView().Hide();
}

}  // namespace

void LaderView::Show() { ShowMap(app_); }
void LaderView::Hide() { HideMap(app_); }
void LaderView::HideAtOnce() { HideMapAtOnce(app_); }
void LaderView::ToggleFull() { ToggleFullMap(app_); }

void RestartMapAutoHide(RuntimeState& state) { MapWriter::Map(state).AutoHideCount = 0; }

bool MapAutoHideTick(RuntimeState& state, int16_t ticks) { return ++MapWriter::Map(state).AutoHideCount >= ticks; }

void AbortMapAnimation(RuntimeState& state) {
    if (state.map.MapAnimating) MapWriter::Map(state).AnimationAbort = 1;
}

void MarkMapShown(RuntimeState& state) {
    MapWriter::Map(state).MapVisible = 1;
    MapWriter::Map(state).AutoHideCount = 0;
}

void SetMapFloating(RuntimeState& state, bool floating) { MapWriter::Map(state).FloatMap = floating ? 1 : 0; }

}  // namespace orv

/*
 * Shows the map after the pointer has stayed near, and hides it after the pointer has stayed away.
 * Both directions share the map view's one auto-hide timing, run against VpD while the map is
 * shown and VpA while it is hidden; a tick that finds no reason for the pending change restarts
 * it.
 */
#include "input/later_steps.h"

#include "core/app.h"
#include "model/window_routines.h"

namespace orv {

namespace {

// The pointer (screen pixels) strictly inside a window's rectangle (twips).
bool StrictlyInside(const ScreenMetrics& metrics, const FormPlace& form, Point p) {
    const TwipsScale& tpp = metrics.TwipsPerPixel;
    const double left = tpp.PixelsX(form.left), top = tpp.PixelsY(form.top);
    const double right = left + tpp.PixelsX(form.width), bottom = top + tpp.PixelsY(form.height);
    // A point on the edge counts as outside, so a form of zero width or height contains nothing.
    return left < p.x && p.x < right && top < p.y && p.y < bottom;
}

}  // namespace

void MapAutoShowHideStep(App& app) {
    const Settings& s = app.settings;
    RuntimeState& st = app.state;
    if (s.VpS == 0 || (s.IconVis == 0 && s.TrayIcon == 0)) return;
    WindowSystem& ws = app.ws();
    const Point pointer = ws.GetCursorPos();
    MapView& map = app.mapView();
    const bool overIcon = s.IconVis != 0 && StrictlyInside(app.state.metrics, app.iconWindow().Place(), pointer);
    const bool overCaret = s.Caret != 0 && StrictlyInside(app.state.metrics, app.caretView().Place(), pointer);
    const bool overMap = StrictlyInside(app.state.metrics, map.Place(), pointer);
    // A menu of the map is open while a window is selected.
    const bool selected = st.map.SelectedWindowIndex != -1;

    if (st.map.MapVisible) {
        if (selected || overCaret || overMap || overIcon) {
            map.RestartAutoHide();
            return;
        }
        if (!map.AutoHideTick(s.VpD)) return;
        const WindowHandle fg = ws.GetForegroundWindow();
        // The map must not leave the keyboard nowhere when it goes.
        if (fg == map.Handle() || (fg != 0 && ws.GetParent(fg) == map.Handle())) ForceForeground(app.mover, app.iconWindow().Handle());
        map.Hide();
        return;
    }
    // overMap is left out here: the pointer resting where the hidden map would lie must not bring
    // it up.
    if (!(selected || overCaret || overIcon)) {
        map.RestartAutoHide();
        return;
    }
    if (!map.AutoHideTick(s.VpA)) return;
    // Still marked as placed at the caret, but the pointer is elsewhere now: the map goes back
    // before it shows.
    if (st.map.MapAtCaret == 1 && !overCaret) {
        map.ReturnFromCaret();
    }
    if (overCaret) map.PlaceAtCaret();
    app.ui().PumpMessages();
    map.Show();
}

}  // namespace orv

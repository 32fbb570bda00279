#include "input/later_steps.h"

#include "core/app.h"
#include "map/lader.h"  // the tick's late steps place and hide the map
#include "map/map_window.h"  // the tick's late steps place and hide the map
#include "model/window_routines.h"
#include "ui/form1.h"  // the keyboard goes back from the icon window
#include "ui/frm_caret.h"  // the tick hides the title-bar icon and reads where it is

namespace orv {

namespace {

// The pointer (screen pixels) strictly inside a form's rectangle (twips).
bool StrictlyInside(const ScreenMetrics& metrics, const ui::Form& form, Point p) {
    const TwipsScale& tpp = metrics.TwipsPerPixel;
    const double left = tpp.PixelsX(form.Left()), top = tpp.PixelsY(form.Top());
    const double right = left + tpp.PixelsX(form.Width()), bottom = top + tpp.PixelsY(form.Height());
    return left < p.x && p.x < right && top < p.y && p.y < bottom;
}

}  // namespace

void MapAutoShowHideStep(App& app) {
    const Settings& s = app.settings;
    RuntimeState& st = app.state;
    if (s.VpS == 0 || (s.IconVis == 0 && s.TrayIcon == 0)) return;
    WindowSystem& ws = app.ws();
    const Point pointer = ws.GetCursorPos();
    Lader& map = app.lader();
    const bool overIcon = s.IconVis != 0 && StrictlyInside(app.state.metrics, app.form1(), pointer);
    const bool overCaret = s.Caret != 0 && StrictlyInside(app.state.metrics, app.frmCaret(), pointer);
    const bool overMap = StrictlyInside(app.state.metrics, map, pointer);
    // A menu of the map is open while a window is selected.
    const bool selected = st.map.SelectedWindowIndex != -1;

    if (st.map.MapVisible) {
        if (selected || overCaret || overMap || overIcon) {
            RestartMapAutoHide(st);
            return;
        }
        if (!MapAutoHideTick(st, s.VpD)) return;
        const WindowHandle fg = ws.GetForegroundWindow();
        // The map must not leave the keyboard nowhere when it goes.
        if (fg == map.hWnd() || (fg != 0 && ws.GetParent(fg) == map.hWnd())) ForceForeground(app.mover, app.form1().hWnd());
        HideMap(app);
        return;
    }
    if (!(selected || overCaret || overIcon)) {
        RestartMapAutoHide(st);
        return;
    }
    if (!MapAutoHideTick(st, s.VpA)) return;
    if (st.caret.MapAtCaret == 1 && !overCaret) {
        PlaceMap(app);
        ForgetMapAtCaret(st);
    }
    if (overCaret) PlaceMapAtCaret(app);
    app.ui().PumpMessages();
    ShowMap(app);
}

}  // namespace orv

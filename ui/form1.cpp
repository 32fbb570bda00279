#include "ui/form1.h"

#include "core/app.h"
#include "core/program.h"
#include "core/scope_guards.h"
#include "input/hotkeys.h"
#include "map/lader.h"
#include "map/map_window.h"
#include "model/sight.h"
#include "platform/rounding.h"
#include "ui/system_menu.h"
#include "ui/ui_writer.h"
#include "vscreen/screen_metrics.h"

namespace orv {

Form1::Form1(App& app) : ui::Form(app.ui(), "Form1"), app_(app) {
    SetCaption(kProgramTitle);
    borderStyle = ui::BorderStyle::FixedDialog;
    hasCaption = false;
    controlBox = false;
    showInTaskbar = false;
    Move(0, 0, 570, 570);
    pctMain.Move(0, 0, 495, 495);
    pctMain.SetBackColor(kIdleColour);
    // The built-in picture, the program's own icon, stays until a settings
    // file is read (which may bring "form.ico" instead). Its transparent
    // parts show the tile's colour, so the focus colour can be seen.
    pctMain.Picture() = app.ui().ApplicationIcon();
    pctUra.SetVisible(false);
    txtInt.SetVisible(false);

    pctMain.MouseDown = [this](int button, int, int32_t x, int32_t y) { pctMain_MouseDown(button, x, y); };
    pctMain.MouseMove = [this](int, int, int32_t x, int32_t y) { pctMain_MouseMove(x, y); };
    pctMain.MouseUp = [this](int button, int, int32_t, int32_t) { pctMain_MouseUp(button); };
    pctMain.DblClick = [this] { pctMain_DblClick(); };
}

void Form1::pctMain_MouseDown(int button, int32_t x, int32_t y) {
    if (button != ui::kLeftButton) return;
    RuntimeState& st = app_.state;
    dragging_.emplace(UiWriter::Icon(st).IconDragging);
    UiWriter::Icon(st).DragAnchorX = x;
    UiWriter::Icon(st).DragAnchorY = y;
}

void Form1::pctMain_MouseMove(int32_t x, int32_t y) {
    RuntimeState& st = app_.state;
    if (!st.icon.IconDragging) return;
    // The press point stays under the pointer, so the tile follows it.
    Move(Left() - (st.icon.DragAnchorX - x), Top() - (st.icon.DragAnchorY - y), Width(), Height());
    app_.mapView().PlaceBesideAnchor();
}

void Form1::pctMain_MouseUp(int button) {
    dragging_.reset();
    if (button != ui::kRightButton) return;
    const BusyScope busy(app_.state);
    OpenSystemMenu(app_, *this);
}

void Form1::pctMain_DblClick() {
    if (app_.state.SleepMode) return;
    MnuVis(app_.state, app_.mapView(), app_.ui());
}

void KeepIconWindowInReach(Form1& form, MapView& map, const RuntimeState& state) {
    const TwipsScale p = state.metrics.TwipsPerPixel;
    const Rect desktop = DesktopRect(state.metrics);  // screen pixels
    // Each edge on its own, with the map following each correction.
    if (form.Left() + kIconReach * p.x > desktop.right * p.x) {
        form.SetLeft((desktop.right - kIconReach) * p.x);
        map.PlaceBesideAnchor();
    }
    if (form.Top() + kIconReach * p.y > desktop.bottom * p.y) {
        form.SetTop((desktop.bottom - kIconReach) * p.y);
        map.PlaceBesideAnchor();
    }
    if (form.Left() < (desktop.left - kIconReach) * p.x) {
        form.SetLeft((desktop.left - kIconReach) * p.x);
        map.PlaceBesideAnchor();
    }
    if (form.Top() < (desktop.top - kIconReach) * p.y) {
        form.SetTop((desktop.top - kIconReach) * p.y);
        map.PlaceBesideAnchor();
    }
    // Within the desktop's bounding box is not yet on a monitor: with monitors
    // of different sizes the box has corners no monitor shows.
    const std::vector<MonitorInfo> monitors = MonitorsOf(state.metrics);
    if (monitors.size() < 2) return;
    // Its size in screen twips: its own twips are those of its monitor's DPI.
    const auto px = [](int32_t twips, int32_t per) { return static_cast<int32_t>(FloorDiv(twips, per)); };
    const Rect tile{px(form.Left(), p.x), px(form.Top(), p.y), px(form.Left() + form.ScreenWidth(), p.x),
                    px(form.Top() + form.ScreenHeight(), p.y)};
    if (InSight(monitors, tile)) return;
    const Rect onto = OntoItsMonitor(monitors, tile);
    form.Move(onto.left * p.x, onto.top * p.y, form.Width(), form.Height());
    map.PlaceBesideAnchor();
}

}  // namespace orv

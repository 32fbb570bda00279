#include "vscreen/screen_metrics.h"

#include <cmath>

#include "core/app.h"
#include "core/form1.h"
#include "core/scope_guards.h"
#include "map/lader.h"
#include "map/map_window.h"
#include "platform/rounding.h"
#include "ui/frm_caret.h"
#include "vscreen/window_routines.h"

namespace orv {

namespace {

Size MetricPair(WindowSystem& ws, int xIndex, int yIndex) { return {ws.GetSystemMetrics(xIndex), ws.GetSystemMetrics(yIndex)}; }

// Page index the view starts on when it starts "near the centre": 0, 0, 1, 1,
// 2 for 1 to 5 pages.
int32_t CentrePage(int pages) { return static_cast<int32_t>(std::floor(pages / 2.0 - 0.3)); }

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
    const Size screen = MetricPair(ws, ws::kSmCxScreen, ws::kSmCyScreen);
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
        state.WorkArea.left = RoundToInt(left + borderX);
        state.WorkArea.top = RoundToInt(top + borderY);
        state.WorkArea.width = RoundToInt(width - 2 * borderX);
        state.WorkArea.height = RoundToInt(height - 2 * borderY);
        desk.Hide();
        desk.UnloadForm();
    }

    // The icon window gets a 32 x 32 pixel client area. It has no title bar,
    // so the horizontal border allowance (twips) serves for both dimensions.
    Form1& icon = app.form1();
    icon.Show();
    const int32_t allowance = icon.Width() - icon.ScaleWidth();
    icon.Move(icon.Left(), icon.Top(), RoundToInt(32 * tx) + allowance, RoundToInt(32 * ty) + allowance);

    state.TwipsPerPixel = {RoundToInt(tx), RoundToInt(ty)};
    state.ScreenSize = screen;

    // The title-bar icon sits inside a caption button, one pixel in on each side.
    FrmCaret& caret = app.frmCaret();
    const int32_t caretW = state.CaptionButtonSize.w - 2, caretH = state.CaptionButtonSize.h - 2;
    caret.Move(caret.Left(), caret.Top(), RoundToInt(tx * caretW), RoundToInt(ty * caretH));
    caret.imgCaret.Move(0, 0, RoundToInt(tx * caretW), RoundToInt(ty * caretH));
    if (state.CaretShown == 0) caret.Hide();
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

    // Scroll ranges and values are virtual pixels.
    map.HSlide.SetRange(0, (settings.hMulti - 1) * w);
    map.HSlide.SetValue(state.ViewPos.x);
    map.VSlide.SetRange(0, (settings.vMulti - 1) * h);
    map.VSlide.SetValue(state.ViewPos.y);

    if (settings.VDispMode == 1)
        state.InitialViewPos = {RoundToInt((settings.hMulti - 1) * w / 2.0), RoundToInt((settings.vMulti - 1) * h / 2.0)};

    PlaceMap(app);
    ShowMap(app);
    state.MapVisible = 1;
    state.AutoHideCount = 0;
    if (settings.TopMost) SetTopmost(app.mover, map.hWnd());
}

}  // namespace orv

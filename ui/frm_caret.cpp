#include "ui/frm_caret.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "core/app.h"
#include "core/debug_log.h"
#include "input/poll_tick.h"
#include "map/lader.h"
#include "map/map_window.h"
#include "model/window_routines.h"
#include "settings/settings_number.h"
#include "tracking/snapshot.h"
#include "ui/form1.h"
#include "ui/system_menu.h"
#include "ui/ui_writer.h"

namespace orv {

namespace {

// Class names (lower case) of windows whose title bar is not an
// application's: shell parts, dialogs, other tools' own frames.
constexpr const char* kNotPlainClasses[] = {"shell", "basebar", "winamp", "fakedesktop", "#32770", "dv2controlhost"};
constexpr int32_t kSpacingPixels = 20;  // room for another tool's title-bar tip
constexpr int kCaptionButtons = 3;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

FrmCaret::FrmCaret(App& app) : ui::Form(app.ui(), "frmCaret"), app_(app) {
    SetCaption("NaviCaret");
    borderStyle = ui::BorderStyle::None;
    hasCaption = false;
    showInTaskbar = false;
    toolWindow = true;
    // It appears over another program's window, which keeps the keyboard.
    showNoActivate = true;
    Move(0, 0, 240, 240);
    imgCaret.Move(0, 0, 240, 240);
    imgCaret.stretch = true;
    imgCaret.Picture() = app.ui().ApplicationIcon();
    imgCaret.MouseDown = [this](int, int, int32_t, int32_t) { imgCaret_MouseDown(); };
    imgCaret.Click = [this] { UiWriter::Caret(app_.state).CaretClicked = 1; };
    imgCaret.MouseUp = [this](int button, int, int32_t, int32_t) { imgCaret_MouseUp(button); };
    imgCaret.DblClick = [this] { DblClicked(); };
    DblClick = [this] { DblClicked(); };
    MouseUp = [this](int button, int, int32_t, int32_t) { Form_MouseUp(button); };
}

// The poll tick leaves the icon alone while the user works with it.
void FrmCaret::imgCaret_MouseDown() { UiWriter::Caret(app_.state).CaretClicked = 1; }

void FrmCaret::imgCaret_MouseUp(int button) {
    app_.mapView().PlaceAtCaret();
    if (button != ui::kRightButton) return;
    const PollPause paused(app_.iconWindow(), app_.state.SleepMode);
    OpenSystemMenu(app_, *this);
}

void FrmCaret::Form_MouseUp(int button) {
    app_.mapView().PlaceAtCaret();
    if (button == ui::kRightButton) OpenSystemMenu(app_, *this);
}

void FrmCaret::DblClicked() { MnuVis(app_.state, app_.mapView(), app_.ui()); }

bool IsPlainAppWindow(WindowSystem& ws, WindowHandle window) {
    const uint32_t style = ws.GetStyle(window);
    if ((style & ws::kStyleCaption) == 0 || (style & ws::kStyleVisible) == 0 || (style & ws::kStyleMinimize) != 0)
        return false;
    const std::string className = Lower(TrimApiString(ws.GetClassName(window)));
    for (const char* part : kNotPlainClasses)
        if (className.find(part) != std::string::npos) return false;
    return true;
}

void CaretStep(App& app, WindowHandle foreground) {
    RuntimeState& st = app.state;
    FrmCaret& caret = app.frmCaret();
    if (!app.settings.Caret || !IsPlainAppWindow(app.ws(), foreground)) {
        if (st.caret.CaretShown) {
            caret.Hide();
            UiWriter::Caret(st).CaretShown = 0;
        }
        return;
    }
    WindowSystem& ws = app.ws();
    const std::string className = ws.GetClassName(foreground).substr(0, 255);
    Rect r;
    ws.GetWindowRect(foreground, r);
    if (st.caret.CaretShown == 0) {
        caret.Show();
        SetTopmost(app.mover, caret.hWnd());
        ForceForeground(app.mover, foreground);
        UiWriter::Caret(st).CaretShown = 1;
        app.log.Add("navi-tip:" + TrimApiString(className));
    }
    // Screen pixels: left of three caption buttons, a pixel below the top border.
    const double x = r.right - st.metrics.FrameSize.w - kCaptionButtons * st.metrics.CaptionButtonSize.w -
                     kSpacingPixels * app.settings.CaretSpacing - st.metrics.TwipsPerPixel.PixelsX(caret.Width());
    const double y = r.top + st.metrics.FrameSize.h + 1;
    const auto left = static_cast<int32_t>(RoundHalfEven(x)), top = static_cast<int32_t>(RoundHalfEven(y));
    // Most ticks find the host where it was: a move of our own window is a
    // round of messages even when it changes nothing.
    Rect at;
    if (ws.GetWindowRect(caret.hWnd(), at) && at.left == left && at.top == top) return;
    MoveWindowTo(app.mover, caret.hWnd(), left, top, Redraw::Yes);
}

void MarkCaretHidden(RuntimeState& state) { UiWriter::Caret(state).CaretShown = 0; }

}  // namespace orv

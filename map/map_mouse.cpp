// Gestures on the map picture: dragging a window's mark to another page,
// dragging the view frame, a click to centre the view, a double-click to jump
// to a page, dragging a floating map, and the hover label.
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "core/app.h"
#include "core/debug_log.h"
#include "core/scope_guards.h"
#include "input/hotkeys.h"
#include "map/lader.h"
#include "map/map_draw.h"
#include "map/map_transform.h"
#include "map/map_window.h"
#include "tracking/snapshot.h"
#include "tracking/window_filters.h"
#include "tracking/window_table.h"
#include "vscreen/screen_move.h"
#include "vscreen/stalk.h"
#include "vscreen/window_routines.h"

namespace orv {

namespace {

using MS = Lader::MouseState;

// A press this soon after the previous one belongs to a double-click.
constexpr uint32_t kRepressMs = 500;
// Within this many screen pixels of an edge of the view frame is on it.
constexpr double kFrameReach = 30;
// A press must travel this far (map units) before it drags.
constexpr double kDragStart = 60;
// The grabbed point stays this far (pixels) inside the right and bottom edges.
constexpr double kDragInset = 70;
constexpr uint32_t kReplayMs = 220;
// A press held this long while the program stays busy is dropped: a click
// acted on seconds later would surprise more than a lost one.
constexpr uint32_t kHeldPressLimitMs = 2000;
constexpr size_t kHoverTitleChars = 14;
constexpr int16_t kPageMaskLimit = 256;

int32_t Whole(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// The text whole when one line of it fits in `width` twips (at `dpi`), else
// as many leading characters as fit with "..." after them.
std::string FitToWidth(ui::Backend& ui, const std::string& text, int32_t width, Size dpi) {
    if (ui.LabelTextSize(text, dpi).w <= width) return text;
    std::string kept;
    for (size_t i = 0; i < text.size();) {
        size_t next = i + 1;
        while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
        const std::string longer = text.substr(0, next);
        if (ui.LabelTextSize(longer + "...", dpi).w > width) break;
        kept = longer;
        i = next;
    }
    return kept + "...";
}

bool OnViewFrame(double sx, double sy, double w, double h) {
    const auto near = [](double v, double edge) { return edge - kFrameReach < v && v < edge + kFrameReach; };
    return (near(sx, 0) && 0 < sy && sy < h) || (near(sy, 0) && 0 < sx && sx < w) || (near(sx, w) && 0 < sy && sy < h) ||
           (near(sy, h) && 0 < sx && sx < w);
}

// The first `n` characters of a UTF-8 text, or all of it.
std::string FirstChars(const std::string& text, size_t n, bool& cut) {
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (chars++ == n) {
            cut = true;
            return text.substr(0, i);
        }
    }
    cut = false;
    return text;
}

bool ValidIndex(const App& app, int32_t i) { return i >= 0 && i < app.WindowCount; }

}  // namespace

void Lader::PctLdrMouseDown(int button, int shift, int32_t x, int32_t y) {
    RuntimeState& st = app_.state;
    // A drag of the view frame holds a busy level that its left release gives
    // back: another button changes nothing, and a new left press means that
    // release was lost (the pointer capture went elsewhere).
    if (mouse_.state == MS::ViewDragging) {
        if (!(button & ui::kLeftButton)) return;
        mouse_.state = MS::Idle;
        LeaveBusy(app_);
    }
    const uint32_t now = app_.clock().TickCount();
    if (mouse_.heldPress.kept) return;  // a double-click while busy is one click
    if (st.activity.BusyDepth != 0 && !mouse_.handlerBusy) {
        // A rebuild or a move is letting messages through: the click is
        // made once it is done, not lost.
        mouse_.heldPress = {true, button, shift, x, y};
        mouse_.heldRelease = {};
        mouse_.heldSince = now;
        mouse_.lastDownTime = now;
        tmrHeldPress.SetTimerEnabled(true);
        return;
    }
    mouse_.state = MS::Idle;
    mouse_.clickDeferral = 0;
    if (now - mouse_.lastDownTime < kRepressMs) mouse_.state = MS::DoubleClicked;
    mouse_.lastDownTime = now;
    if (mouse_.state == MS::DoubleClicked || st.activity.BusyDepth != 0) return;
    Press(button, x, y);
}

void Lader::HeldPressTimer() {
    RuntimeState& st = app_.state;
    if (st.activity.BusyDepth != 0 && app_.clock().TickCount() - mouse_.heldSince < kHeldPressLimitMs) return;
    tmrHeldPress.SetTimerEnabled(false);
    const MouseGesture::Held press = std::exchange(mouse_.heldPress, {});
    const MouseGesture::Held release = std::exchange(mouse_.heldRelease, {});
    if (!press.kept || st.activity.BusyDepth != 0) return;
    mouse_.state = MS::Idle;
    mouse_.clickDeferral = 0;
    Press(press.button, press.x, press.y);
    if (release.kept) PctLdrMouseUp(release.button, release.shift, release.x, release.y);
}

void Lader::Press(int button, int32_t x, int32_t y) {
    RuntimeState& st = app_.state;
    mouse_.handlerBusy = true;
    AddDebugLog(app_, "ldr_mousedown.in");
    if (button & ui::kLeftButton) {
        const MapTransform t = CurrentMapTransform(app_);
        const MapPointF s = t.MapToScreen({x, y});
        const Point at{Whole(s.x), Whole(s.y)};
        // An icon sits on its window's top-left corner, which is where new and
        // maximised windows put it on the view frame's corner: a drawn icon
        // takes the press before the frame does. A window's box is large and
        // yields to the frame along its edges.
        Rect r;
        bool onIcon = false;
        const int32_t i = MovableMarkAt(t, at, r, onIcon);
        if (!onIcon && OnViewFrame(s.x, s.y, st.metrics.ScreenSize.w, st.metrics.ScreenSize.h)) {
            EnterBusy(app_);
            mouse_.state = MS::ViewDragging;
            mouse_.pressX = Whole(s.x);
            mouse_.pressY = Whole(s.y);
        } else {
            if (i >= 0) {
                const WindowHandle grabbed = app_.WindowTable[static_cast<size_t>(i)].Handle;
                ForceForeground(app_.mover, grabbed);
                // Wine puts a window activated from another process above our
                // topmost map on the screen; raised again, the map stays in
                // sight and keeps taking the pointer.
                if (app_.settings.TopMost) SetTopmost(app_.mover, hWnd());
                if (st.activity.BusyDepth == 0) ScanNewWindows(app_);
                PumpMessages(app_);
                st.map.SelectedWindowIndex = -1;
                for (int32_t j = app_.WindowCount - 1; j >= 0; --j)
                    if (app_.WindowTable[static_cast<size_t>(j)].Handle == grabbed) {
                        st.map.SelectedWindowIndex = j;
                        break;
                    }
                mouse_.state = MS::WindowArmed;
                mouse_.pressX = x;
                mouse_.pressY = y;
                mouse_.grabOffsetX = Whole(s.x - r.left);
                mouse_.grabOffsetY = Whole(s.y - r.top);
                st.map.MapGrabActive = 1;
                st.map.MapScanHold = 1;
            }
        }
        if (mouse_.state == MS::Idle) {
            mouse_.state = MS::BackgroundPressed;
            mouse_.pressX = x;
            mouse_.pressY = y;
        }
    }
    mouse_.handlerBusy = false;
    AddDebugLog(app_, "ldr_mousedown.out");
}

// The topmost movable window whose mark lies under the screen point `at`, its
// rectangle (screen pixels) in `r`; `onIcon` when the point is on its icon.
// With frames and icons both drawn the mark is the box and the icon.
int32_t Lader::MovableMarkAt(const MapTransform& t, Point at, Rect& r, bool& onIcon) {
    const int16_t frames = app_.settings.WindowFrames;
    const int16_t iconSize = app_.state.MapIconSize;
    for (int32_t i = 0; i < app_.WindowCount; ++i) {
        const WindowEntry& e = app_.WindowTable[static_cast<size_t>(i)];
        if (!ReadWindowRect(app_.mover, e.Handle, r)) continue;
        onIcon = frames != 1 && HitTestWindow(t, r, at, 0, iconSize);
        const bool onBox = frames != 0 && HitTestWindow(t, r, at, frames, iconSize);
        if ((onIcon || onBox) && IsMovableWindow(app_, e)) return i;
    }
    onIcon = false;
    return -1;
}

void Lader::PctLdrMouseMove(int, int, int32_t x, int32_t y) {
    RuntimeState& st = app_.state;
    const Settings& s = app_.settings;
    const MapTransform t = CurrentMapTransform(app_);
    const MapPointF v = t.MapToVirtual({x, y});
    const double dx = x - mouse_.pressX, dy = y - mouse_.pressY;
    if (mouse_.state == MS::WindowArmed && std::hypot(dx, dy) > kDragStart) mouse_.state = MS::WindowDragging;
    if (mouse_.state == MS::WindowDragging && st.activity.BusyDepth == 0 && ValidIndex(app_, st.map.SelectedWindowIndex)) {
        const double vx = std::clamp(v.x, 0.0, static_cast<double>(s.hMulti) * st.metrics.ScreenSize.w - kDragInset);
        const double vy = std::clamp(v.y, 0.0, static_cast<double>(s.vMulti) * st.metrics.ScreenSize.h - kDragInset);
        const WindowHandle h = app_.WindowTable[static_cast<size_t>(st.map.SelectedWindowIndex)].Handle;
        // Virtual to screen pixels: the desktop's corner may lie left of or above the primary's.
        MoveWindowTo(app_.mover, h, Whole(vx - mouse_.grabOffsetX - st.view.ViewPos.x + st.metrics.DesktopOrigin.x),
                     Whole(vy - mouse_.grabOffsetY - st.view.ViewPos.y + st.metrics.DesktopOrigin.y), Redraw::Yes);
        PumpMessages(app_);
        DrawMap(app_);
        PumpMessages(app_);
    }
    if (mouse_.state == MS::ViewDragging) {
        const double nx = std::clamp(v.x - mouse_.pressX, 0.0, static_cast<double>(HSlide.Max()));
        const double ny = std::clamp(v.y - mouse_.pressY, 0.0, static_cast<double>(VSlide.Max()));
        EraseSqr();
        DrawDragFrame(app_, Whole(nx), Whole(ny));
    }
    if (mouse_.state == MS::BackgroundPressed && std::abs(dx) > kDragStart && std::abs(dy) > kDragStart) {
        mouse_.state = MS::MapDragging;
        AddDebugLog(app_, "dragwnd");
    }
    if (mouse_.state == MS::MapDragging && ((st.map.FloatMap && s.IconFix == 0) || s.IconVis == 0)) {
        st.map.MapWindowDragging = 1;
        // The picture moves with the window, so the press point stays under the pointer.
        Move(Left() - (mouse_.pressX - x), Top() - (mouse_.pressY - y), Width(), Height());
    }
    if (mouse_.state == MS::WindowArmed || mouse_.state == MS::WindowDragging || mouse_.state == MS::ViewDragging) return;
    UpdateHover(x, y);
}

void Lader::UpdateHover(int32_t x, int32_t y) {
    RuntimeState& st = app_.state;
    const MapTransform t = CurrentMapTransform(app_);
    const MapPointF s = t.MapToScreen({x, y});
    const Point at{Whole(s.x), Whole(s.y)};
    for (int32_t i = 0; i < app_.WindowCount; ++i) {
        const WindowEntry& e = app_.WindowTable[static_cast<size_t>(i)];
        if (!IsShownForeignWindow(app_, e) || TrimApiString(e.ClassName) == "Progman") continue;
        Rect r;
        ReadWindowRect(app_.mover, e.Handle, r);
        if (!HitTestWindow(t, r, at, app_.settings.WindowFrames, st.MapIconSize)) continue;
        bool cut = false;
        const std::string title = FirstChars(e.Title, kHoverTitleChars, cut);
        // A label too narrow for its text would wrap it onto a second line
        // that the move buttons under the picture cut off.
        lblClass.SetCaption(FitToWidth(app_.ui(), "\"" + title + (cut ? "..." : "") + "\" : " + e.ClassName,
                                       lblClass.Width(), Dpi()));
        lblClass.SetVisible(true);
        st.map.HoverWindowIndex = i;
        return;
    }
    lblClass.SetCaption("");
    if (lblClass.Visible()) {
        lblClass.SetVisible(false);
        // The strip it covered shows the picture again at once, not at the
        // next redraw the system may or may not send.
        pctLdr.Refresh();
    }
    st.map.HoverWindowIndex = -1;
}

void Lader::KeepRelease(int button, int shift, int32_t x, int32_t y, uint32_t delayMs) {
    mouse_.pendingX = static_cast<float>(x);
    mouse_.pendingY = static_cast<float>(y);
    mouse_.pendingShift = shift;
    mouse_.pendingButton = button;
    Timer2.SetInterval(delayMs);
    Timer2.SetTimerEnabled(false);
    Timer2.SetTimerEnabled(true);
}

void Lader::PctLdrMouseUp(int button, int shift, int32_t x, int32_t y) {
    RuntimeState& st = app_.state;
    const Settings& s = app_.settings;
    if (mouse_.heldPress.kept) {
        if (!mouse_.heldRelease.kept) mouse_.heldRelease = {true, button, shift, x, y};
        return;
    }
    // Only the left button ends a drag of the view frame.
    if (mouse_.state == MS::ViewDragging && !(button & ui::kLeftButton)) return;
    if (mouse_.clickDeferral == 2) return;  // the release of a double-click
    Timer2.SetTimerEnabled(false);
    if (mouse_.state == MS::MapDragging) {
        mouse_.state = MS::Idle;
        st.map.SelectedWindowIndex = -1;
        st.map.MapGrabActive = 0;
        st.map.MapWindowDragging = 0;
    }
    // The press handler still runs (it lets messages through): replay later.
    // Checked before the idle state, which the press has not left yet while it
    // activates the window, so that such a release never leaves a grab behind.
    if (mouse_.handlerBusy) {
        KeepRelease(button, shift, x, y, kReplayMs);
        return;
    }
    // A rebuild or a move lets messages through, and drops any move of the
    // view asked for meanwhile: the release is made once it is done.
    if (st.activity.ScanActive || st.activity.ScreenMoveActive) {
        KeepRelease(button, shift, x, y, kHeldPressRetryMs);
        return;
    }
    if (!(button & ui::kRightButton) && mouse_.state == MS::Idle) return;
    mouse_.handlerBusy = true;
    if (mouse_.state == MS::WindowArmed || mouse_.state == MS::WindowDragging) mouse_.state = MS::WindowReleased;
    st.map.MapScanHold = 0;
    const bool jumps = mouse_.state == MS::ViewDragging || mouse_.state == MS::BackgroundPressed ||
                       mouse_.state == MS::DoubleClicked;
    if ((button & ui::kLeftButton) && jumps) {
        if (mouse_.clickDeferral == 0 && s.JumpOnDClk == 3) {
            // Wait: a second click may make this a double-click.
            KeepRelease(button, shift, x, y, app_.ws().GetDoubleClickTime());
            mouse_.clickDeferral = 1;
            mouse_.handlerBusy = false;
            return;
        }
        const MapPointF v = CurrentMapTransform(app_).MapToVirtual({x, y});
        const Point before = st.view.ViewPos;
        JumpToClick(shift, v.x, v.y);
        // The keyboard follows to the page that came into sight.
        NoteKeyMove(app_, before);
    } else if (button & ui::kRightButton) {
        OpenWindowMenu(x, y);
    }
    st.map.MapGrabActive = 0;
    st.map.MapWindowDragging = 0;
    if (mouse_.state == MS::WindowReleased && ValidIndex(app_, st.map.SelectedWindowIndex))
        StalkWindow(app_, app_.WindowTable[static_cast<size_t>(st.map.SelectedWindowIndex)].Handle);
    st.map.SelectedWindowIndex = -1;
    mouse_.state = MS::Idle;
    mouse_.handlerBusy = false;
}

// The view moves so that the clicked point (virtual pixels) is in its middle,
// on the 8-pixel grain, or to the page under it.
void Lader::JumpToClick(int shift, double vx, double vy) {
    RuntimeState& st = app_.state;
    const Settings& s = app_.settings;
    mouse_.clickDeferral = 0;
    const double w = st.metrics.ScreenSize.w, h = st.metrics.ScreenSize.h;
    double ox = w / 2, oy = h / 2;
    if (mouse_.state == MS::ViewDragging) {
        ox = mouse_.pressX;
        oy = mouse_.pressY;
        LeaveBusy(app_);  // balances the press
    }
    const BusyScope busy(st);
    const double unit = st.MoveUnit;
    double nx = unit * std::floor((vx - ox) / unit), ny = unit * std::floor((vy - oy) / unit);
    const bool pageKey = (shift & s.PageMask) != 0 && s.PageMask < kPageMaskLimit;
    if (s.MapMoveSnap != 0 || mouse_.state == MS::DoubleClicked || pageKey) {
        nx = Whole(nx / w) * w;
        ny = Whole(ny / h) * h;
    }
    ScreenMove(app_, Whole(nx), Whole(ny));
}

void Lader::PctLdrDblClick() {
    if (mouse_.heldPress.kept) return;
    const Point pointer = app_.ws().GetCursorPos();
    Rect picture;
    app_.ws().GetWindowRect(pctLdr.hWnd(), picture);
    mouse_.state = MS::DoubleClicked;
    Timer2.SetTimerEnabled(false);  // a deferred single click is dropped
    const TwipsScale tpp = PixelScale();  // the picture's twips, at the map's DPI
    mouse_.clickDeferral = 2;
    KeepRelease(ui::kLeftButton, 0, tpp.x * (pointer.x - picture.left), tpp.y * (pointer.y - picture.top), kReplayMs);
}

void Lader::Timer2_Timer() {
    if (mouse_.clickDeferral == 2) mouse_.clickDeferral = 0;
    PctLdrMouseUp(mouse_.pendingButton, mouse_.pendingShift, static_cast<int32_t>(mouse_.pendingX),
                  static_cast<int32_t>(mouse_.pendingY));
}

}  // namespace orv

#include "map/map_gesture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "core/app.h"
#include "core/debug_log.h"
#include "core/scope_guards.h"
#include "input/hotkeys.h"
#include "input/keyboard_in_sight.h"
#include "map/lader.h"
#include "map/map_draw.h"
#include "map/map_transform.h"
#include "map/map_window.h"
#include "map/map_writer.h"
#include "model/window_routines.h"
#include "platform/rounding.h"
#include "settings/page_names.h"
#include "tracking/snapshot.h"
#include "tracking/window_filters.h"
#include "tracking/window_table.h"
#include "vscreen/screen_metrics.h"
#include "vscreen/screen_move.h"
#include "vscreen/stalk.h"

namespace orv {

namespace {

using MS = MapGesture::State;

// A press this soon after the previous one belongs to a double-click.
constexpr uint32_t kRepressMs = 500;
// Within this many screen pixels of an edge of the view frame is on it.
constexpr double kFrameReach = 30;
// A press must travel this far (map units) before it drags.
constexpr double kDragStart = 60;
// The grabbed point stays this far (pixels) inside the right and bottom edges.
constexpr double kDragInset = 70;
constexpr uint32_t kReplayMs = 220;
// How long a click on a mark waits at most for the window's owner before it
// hands it the keyboard (a hung owner is not waited for at all).
constexpr uint32_t kFocusAnswerMs = 100;
// A press held this long while the program stays busy is dropped: a click
// acted on seconds later would surprise more than a lost one.
constexpr uint32_t kHeldPressLimitMs = 2000;
constexpr size_t kHoverTitleChars = 14;
constexpr int16_t kPageMaskLimit = 256;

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

// Desktop pixels `d` of a press against the view frame, which spans the
// desktop (0..page).
bool OnViewFrame(PointF d, Size page) {
    const double w = page.w, h = page.h;
    const auto near = [](double v, double edge) { return edge - kFrameReach < v && v < edge + kFrameReach; };
    return (near(d.x, 0) && 0 < d.y && d.y < h) || (near(d.y, 0) && 0 < d.x && d.x < w) ||
           (near(d.x, w) && 0 < d.y && d.y < h) || (near(d.y, h) && 0 < d.x && d.x < w);
}

bool InsideViewFrame(PointF d, Size page) { return 0 < d.x && d.x < page.w && 0 < d.y && d.y < page.h; }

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

void MapGesture::MouseDown(int button, int shift, int32_t x, int32_t y) {
    RuntimeState& st = app_.state;
    // A drag of the view frame holds a busy level that its left release gives
    // back: another button changes nothing, and a new left press means that
    // release was lost (the pointer capture went elsewhere).
    if (state_ == MS::ViewDragging) {
        if (!(button & ui::kLeftButton)) return;
        state_ = MS::Idle;
        dragBusy_.reset();
    }
    const uint32_t now = app_.clock().TickCount();
    if (heldPress_.kept) return;  // a double-click while busy is one click
    if (st.activity.BusyDepth() != 0 && !handlerBusy_) {
        // A rebuild or a move is letting messages through: the click is
        // made once it is done, not lost.
        heldPress_ = {true, button, shift, x, y};
        heldRelease_ = {};
        heldSince_ = now;
        lastDownTime_ = now;
        map_.tmrHeldPress.SetTimerEnabled(true);
        return;
    }
    state_ = MS::Idle;
    clickDeferral_ = 0;
    if (now - lastDownTime_ < kRepressMs) state_ = MS::DoubleClicked;
    lastDownTime_ = now;
    if (state_ == MS::DoubleClicked || st.activity.BusyDepth() != 0) return;
    Press(button, x, y);
}

void MapGesture::HeldPressTimer() {
    RuntimeState& st = app_.state;
    if (st.activity.BusyDepth() != 0 && app_.clock().TickCount() - heldSince_ < kHeldPressLimitMs) return;
    map_.tmrHeldPress.SetTimerEnabled(false);
    const Held press = std::exchange(heldPress_, {});
    const Held release = std::exchange(heldRelease_, {});
    if (!press.kept || st.activity.BusyDepth() != 0) return;
    state_ = MS::Idle;
    clickDeferral_ = 0;
    Press(press.button, press.x, press.y);
    if (release.kept) MouseUp(release.button, release.shift, release.x, release.y);
}

void MapGesture::Press(int button, int32_t x, int32_t y) {
    RuntimeState& st = app_.state;
    handlerBusy_ = true;
    app_.log.Add("ldr_mousedown.in");
    if (button & ui::kLeftButton) {
        const MapTransform t = CurrentMapTransform(app_.lader(), app_.settings, app_.state);
        const MapPointF s = t.MapToScreen({x, y});
        const Point at{RoundToInt(s.x), RoundToInt(s.y)};
        // The view frame spans the desktop: it is judged in desktop pixels.
        const PointF d = t.Coords().ScreenToDesktop(s);
        // An icon sits on its window's top-left corner, which is where new and
        // maximised windows put it on the view frame's corner: a drawn icon
        // takes the press before the frame does. A window's box is large and
        // yields to the frame along its edges. Inside the frame, where no
        // window that can be dragged is, the press takes the view (as pagers
        // do), unless the view cannot move: one page, where the frame is the
        // whole picture and a floating map is dragged by it.
        Rect r;
        bool onIcon = false;
        const int32_t i = MovableMarkAt(t, at, r, onIcon);
        const bool onEdge = OnViewFrame(d, t.page);
        const bool viewMoves = app_.ViewRange.w > 0 || app_.ViewRange.h > 0;
        if (!onIcon && (onEdge || (i < 0 && viewMoves && InsideViewFrame(d, t.page)))) {
            dragBusy_.emplace(st);
            state_ = MS::ViewDragging;
            // A press inside stays a click until it travels: a click there
            // centres the view on its point as anywhere else on the map.
            interiorPress_ = !onEdge;
            pressUnits_ = {x, y};
            pressX_ = RoundToInt(d.x);
            pressY_ = RoundToInt(d.y);
        } else {
            if (i >= 0) {
                const WindowHandle grabbed = app_.WindowTable[static_cast<size_t>(i)].Handle;
                ForceForeground(app_.mover, grabbed);
                // Wine puts a window activated from another process above our
                // topmost map on the screen; raised again, the map stays in
                // sight and keeps taking the pointer.
                if (app_.settings.TopMost) SetTopmost(app_.mover, map_.hWnd());
                if (st.activity.BusyDepth() == 0) ScanNewWindows(app_);
                app_.ui().PumpMessages();
                MapWriter::Map(st).SelectedWindowIndex = -1;
                for (int32_t j = app_.WindowCount - 1; j >= 0; --j)
                    if (app_.WindowTable[static_cast<size_t>(j)].Handle == grabbed) {
                        MapWriter::Map(st).SelectedWindowIndex = j;
                        break;
                    }
                state_ = MS::WindowArmed;
                pressX_ = x;
                pressY_ = y;
                grabOffsetX_ = RoundToInt(s.x - r.left);
                grabOffsetY_ = RoundToInt(s.y - r.top);
                grabbed_.emplace(MapWriter::Map(st).MapGrabActive);
                scanHold_.emplace(MapWriter::Map(st).MapScanHold);
            }
        }
        if (state_ == MS::Idle) {
            state_ = MS::BackgroundPressed;
            pressX_ = x;
            pressY_ = y;
        }
    }
    handlerBusy_ = false;
    app_.log.Add("ldr_mousedown.out");
}

// The topmost movable window whose mark lies under the screen point `at`, its
// rectangle (screen pixels) in `r`; `onIcon` when the point is on its icon.
// With frames and icons both drawn the mark is the box and the icon.
int32_t MapGesture::MovableMarkAt(const MapTransform& t, Point at, Rect& r, bool& onIcon) {
    const int16_t frames = app_.settings.WindowFrames;
    const int16_t iconSize = app_.state.MapIconSize;
    for (int32_t i = 0; i < app_.WindowCount; ++i) {
        const WindowEntry& e = app_.WindowTable[static_cast<size_t>(i)];
        if (!ReadWindowRect(app_.mover, e.Handle, r)) continue;
        // Hit where it is drawn: its visible frame.
        const Rect frame = FrameOf(r, InvisibleBorders(app_.ws(), e.Handle));
        onIcon = frames != 1 && HitTestWindow(t, frame, at, 0, iconSize);
        const bool onBox = frames != 0 && HitTestWindow(t, frame, at, frames, iconSize);
        if ((onIcon || onBox) && IsMovableWindow(app_.windowFacts(), e)) return i;
    }
    onIcon = false;
    return -1;
}

void MapGesture::MouseMove(int32_t x, int32_t y) {
    RuntimeState& st = app_.state;
    const Settings& s = app_.settings;
    const MapTransform t = CurrentMapTransform(app_.lader(), app_.settings, app_.state);
    const MapPointF v = t.MapToVirtual({x, y});
    const double dx = x - pressX_, dy = y - pressY_;
    if (state_ == MS::WindowArmed && std::hypot(dx, dy) > kDragStart) state_ = MS::WindowDragging;
    if (state_ == MS::WindowDragging && st.activity.BusyDepth() == 0 && ValidIndex(app_, st.map.SelectedWindowIndex)) {
        const double vx = std::clamp(v.x, 0.0, static_cast<double>(s.hMulti) * st.metrics.ScreenSize.w - kDragInset);
        const double vy = std::clamp(v.y, 0.0, static_cast<double>(s.vMulti) * st.metrics.ScreenSize.h - kDragInset);
        const WindowHandle h = app_.WindowTable[static_cast<size_t>(st.map.SelectedWindowIndex)].Handle;
        const PointF to = t.Coords().VirtualToScreen(PointF{vx - grabOffsetX_, vy - grabOffsetY_});
        MoveWindowTo(app_.mover, h, RoundToInt(to.x), RoundToInt(to.y), Redraw::Yes);
        app_.ui().PumpMessages();
        app_.mapView().Redraw();
        app_.ui().PumpMessages();
    }
    if (state_ == MS::ViewDragging && interiorPress_ &&
        std::hypot(x - pressUnits_.x, y - pressUnits_.y) > kDragStart)
        interiorPress_ = false;
    if (state_ == MS::ViewDragging && !interiorPress_) {
        const double nx = std::clamp(v.x - pressX_, 0.0, static_cast<double>(map_.HSlide.Max()));
        const double ny = std::clamp(v.y - pressY_, 0.0, static_cast<double>(map_.VSlide.Max()));
        map_.EraseSqr();
        DrawDragFrame(app_.lader(), app_.settings, app_.state, RoundToInt(nx), RoundToInt(ny));
    }
    if (state_ == MS::BackgroundPressed && std::abs(dx) > kDragStart && std::abs(dy) > kDragStart) {
        state_ = MS::MapDragging;
        app_.log.Add("dragwnd");
    }
    if (state_ == MS::MapDragging && ((st.map.FloatMap && s.IconFix == 0) || s.IconVis == 0)) {
        if (!mapMoving_) mapMoving_.emplace(MapWriter::Map(st).MapWindowDragging);
        // The picture moves with the window, so the press point stays under the pointer.
        map_.Move(map_.Left() - (pressX_ - x), map_.Top() - (pressY_ - y), map_.Width(), map_.Height());
    }
    if (state_ == MS::WindowArmed || state_ == MS::WindowDragging || state_ == MS::ViewDragging) return;
    UpdateHover(x, y);
}

void MapGesture::UpdateHover(int32_t x, int32_t y) {
    RuntimeState& st = app_.state;
    const MapTransform t = CurrentMapTransform(app_.lader(), app_.settings, app_.state);
    const MapPointF s = t.MapToScreen({x, y});
    const Point at{RoundToInt(s.x), RoundToInt(s.y)};
    for (int32_t i = 0; i < app_.WindowCount; ++i) {
        const WindowEntry& e = app_.WindowTable[static_cast<size_t>(i)];
        if (!HasHoverMark(app_.windowFacts(), app_.settings, e)) continue;
        Rect r;
        if (!ReadWindowRect(app_.mover, e.Handle, r)) continue;
        if (!HitTestWindow(t, r, at, app_.settings.WindowFrames, st.MapIconSize)) continue;
        bool cut = false;
        const std::string title = FirstChars(e.Title, kHoverTitleChars, cut);
        // A label too narrow for its text would wrap it onto a second line
        // that the move buttons under the picture cut off.
        map_.lblClass.SetCaption(FitToWidth(app_.ui(), "\"" + title + (cut ? "..." : "") + "\" : " + e.ClassName,
                                       map_.lblClass.Width(), map_.Dpi()));
        map_.lblClass.SetVisible(true);
        MapWriter::Map(st).HoverWindowIndex = i;
        return;
    }
    MapWriter::Map(st).HoverWindowIndex = -1;
    // Off the marks, a page the user named says its name.
    const Coordinates coords = CoordinatesOf(st);
    const Point v = coords.ScreenToVirtual(at);
    const Size page = coords.page;
    if (page.w > 0 && page.h > 0 && v.x >= 0 && v.y >= 0) {
        const int32_t column = v.x / page.w, row = v.y / page.h;
        if (!PageNameOf(app_.settings, column, row).empty()) {
            map_.lblClass.SetCaption(
                FitToWidth(app_.ui(), PageTitle(app_.settings, column, row), map_.lblClass.Width(), map_.Dpi()));
            map_.lblClass.SetVisible(true);
            return;
        }
    }
    map_.lblClass.SetCaption("");
    if (map_.lblClass.Visible()) {
        map_.lblClass.SetVisible(false);
        // The strip it covered shows the picture again at once, not at the
        // next redraw the system may or may not send.
        map_.pctLdr.Refresh();
    }
    MapWriter::Map(st).HoverWindowIndex = -1;
}

void MapGesture::KeepRelease(int button, int shift, int32_t x, int32_t y, uint32_t delayMs) {
    pendingX_ = static_cast<float>(x);
    pendingY_ = static_cast<float>(y);
    pendingShift_ = shift;
    pendingButton_ = button;
    map_.Timer2.SetInterval(delayMs);
    map_.Timer2.SetTimerEnabled(false);
    map_.Timer2.SetTimerEnabled(true);
}

void MapGesture::MouseUp(int button, int shift, int32_t x, int32_t y) {
    RuntimeState& st = app_.state;
    const Settings& s = app_.settings;
    if (heldPress_.kept) {
        if (!heldRelease_.kept) heldRelease_ = {true, button, shift, x, y};
        return;
    }
    // Only the left button ends a drag of the view frame.
    if (state_ == MS::ViewDragging && !(button & ui::kLeftButton)) return;
    if (clickDeferral_ == 2) return;  // the release of a double-click
    map_.Timer2.SetTimerEnabled(false);
    if (state_ == MS::MapDragging) {
        state_ = MS::Idle;
        MapWriter::Map(st).SelectedWindowIndex = -1;
        grabbed_.reset();
        mapMoving_.reset();
    }
    // The press handler still runs (it lets messages through): replay later.
    // Checked before the idle state, which the press has not left yet while it
    // activates the window, so that such a release never leaves a grab behind.
    if (handlerBusy_) {
        KeepRelease(button, shift, x, y, kReplayMs);
        return;
    }
    // A rebuild or a move lets messages through, and drops any move of the
    // view asked for meanwhile: the release is made once it is done.
    if (st.activity.ScanActive() || st.activity.ScreenMoveActive()) {
        KeepRelease(button, shift, x, y, kHeldPressRetryMs);
        return;
    }
    if (!(button & ui::kRightButton) && state_ == MS::Idle) return;
    if (state_ == MS::ViewDragging && interiorPress_) {
        // A press inside the frame that never travelled: a click.
        state_ = MS::BackgroundPressed;
        interiorPress_ = false;
        dragBusy_.reset();
    }
    handlerBusy_ = true;
    const bool dropped = state_ == MS::WindowDragging;
    if (state_ == MS::WindowArmed || state_ == MS::WindowDragging) state_ = MS::WindowReleased;
    scanHold_.reset();
    const bool jumps = state_ == MS::ViewDragging || state_ == MS::BackgroundPressed ||
                       state_ == MS::DoubleClicked;
    if ((button & ui::kLeftButton) && jumps) {
        // The full-screen map goes with the page picked in it: its first
        // click waits, or the second click of a double-click would land on
        // whatever lies under the map once it has gone.
        if (clickDeferral_ == 0 && (s.JumpOnDClk == 3 || (st.map.FullMap && state_ == MS::BackgroundPressed))) {
            // Wait: a second click may make this a double-click.
            KeepRelease(button, shift, x, y, app_.ws().GetDoubleClickTime());
            clickDeferral_ = 1;
            handlerBusy_ = false;
            return;
        }
        const MapPointF v = CurrentMapTransform(app_.lader(), app_.settings, app_.state).MapToVirtual({x, y});
        const Point before = st.view.ViewPos;
        // Left before the move, which then hands the keyboard to the page.
        if (st.map.FullMap) app_.mapView().ToggleFull();
        JumpToClick(shift, v.x, v.y);
        // The keyboard follows to the page that came into sight.
        NoteKeyMove(app_.state, app_.iconWindow(), before);
    } else if (button & ui::kRightButton) {
        if (RightClicked) RightClicked(x, y);
    }
    grabbed_.reset();
    mapMoving_.reset();
    if (state_ == MS::WindowReleased && ValidIndex(app_, st.map.SelectedWindowIndex))
        KeyboardAfterRelease(app_.WindowTable[static_cast<size_t>(st.map.SelectedWindowIndex)].Handle, dropped);
    MapWriter::Map(st).SelectedWindowIndex = -1;
    state_ = MS::Idle;
    handlerBusy_ = false;
}

// The press gave the window the keyboard; the user must see where it goes.
// A click on a mark is a wish to work in that window: the view goes to it, as
// other clicks on the map move the view. A window dropped on another page
// was put away there: the view follows it only as following would, and
// otherwise the keyboard goes to what is in sight (the map itself when
// nothing is).
//
// Under Wine an activated window claims the display's keyboard focus with
// the time of the latest message its thread took from its queue, and the
// display refuses a claim older than its last change of the focus. The claim
// at the press fails for a window off the screen, and one made later would
// be older than the map's own activation by the click: the keys would stay
// with the map. So the map takes the foreground back first, the window gets
// a message stamped after that, which its thread takes while the view
// moves, and it is activated again once it is in sight.
void MapGesture::KeyboardAfterRelease(WindowHandle window, bool dropped) {
    WindowSystem& ws = app_.ws();
    const bool picked = ws.GetForegroundWindow() == window;
    if (picked) {
        ForceForeground(app_.mover, map_.hWnd());
        ws.PostNull(window);
    }
    if (dropped) StalkWindow(app_, window);
    else FollowPickedWindow(app_, window);
    // Another window took the keyboard meanwhile: it keeps it.
    if (!picked || ws.GetForegroundWindow() != map_.hWnd()) return;
    if (!LiesOutOfView(app_.mover, app_.settings, app_.state, window)) {
        // The map's activation is seen through first; the window's owner has
        // applied its moves and taken the message by then.
        app_.ui().PumpMessages();
        ws.AnswersWithin(window, kFocusAnswerMs);
        ForceForeground(app_.mover, window);
        return;
    }
    const WindowHandle inSight = TopWindowInSight(app_);
    if (inSight == 0) return;  // the map keeps the keyboard
    ws.PostNull(inSight);
    app_.ui().PumpMessages();
    ws.AnswersWithin(inSight, kFocusAnswerMs);
    ForceForeground(app_.mover, inSight);
}

// The view moves so that the clicked point (virtual pixels) is in its middle,
// on the 8-pixel grain, or to the page under it.
void MapGesture::JumpToClick(int shift, double vx, double vy) {
    RuntimeState& st = app_.state;
    const Settings& s = app_.settings;
    clickDeferral_ = 0;
    const double w = st.metrics.ScreenSize.w, h = st.metrics.ScreenSize.h;
    double ox = w / 2, oy = h / 2;
    if (state_ == MS::ViewDragging) {
        ox = pressX_;
        oy = pressY_;
        dragBusy_.reset();  // the drag ends here
    }
    const BusyScope busy(st);
    const double unit = st.MoveUnit;
    double nx = unit * std::floor((vx - ox) / unit), ny = unit * std::floor((vy - oy) / unit);
    const bool pageKey = (shift & s.PageMask) != 0 && s.PageMask < kPageMaskLimit;
    if (s.MapMoveSnap != 0 || state_ == MS::DoubleClicked || pageKey) {
        nx = RoundToInt(nx / w) * w;
        ny = RoundToInt(ny / h) * h;
    }
    ScreenMove(app_, RoundToInt(nx), RoundToInt(ny));
}

void MapGesture::DblClick() {
    if (heldPress_.kept) return;
    const Point pointer = app_.ws().GetCursorPos();
    Rect picture;
    app_.ws().GetWindowRect(map_.pctLdr.hWnd(), picture);
    state_ = MS::DoubleClicked;
    map_.Timer2.SetTimerEnabled(false);  // a deferred single click is dropped
    const TwipsScale tpp = map_.PixelScale();  // the picture's twips, at the map's DPI
    clickDeferral_ = 2;
    KeepRelease(ui::kLeftButton, 0, tpp.x * (pointer.x - picture.left), tpp.y * (pointer.y - picture.top), kReplayMs);
}

void MapGesture::ReleaseTimer() {
    if (clickDeferral_ == 2) clickDeferral_ = 0;
    MouseUp(pendingButton_, pendingShift_, static_cast<int32_t>(pendingX_),
                  static_cast<int32_t>(pendingY_));
}

}  // namespace orv

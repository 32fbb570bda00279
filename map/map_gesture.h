#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "core/scope_guards.h"
#include "platform/geometry.h"
#include "platform/window_system.h"

namespace orv {

class App;
class Lader;
struct MapTransform;

// The mouse on the map picture: dragging a window's mark to another page,
// dragging the view frame, a click to centre the view, a double-click to jump
// to a page, dragging a floating map, and the hover label. Lader forwards its
// picture's mouse events and two timers here. Points are map units; buttons
// and shift bits as the toolkit passes them. The system reports a
// double-click as press, release, double-click, release.
class MapGesture {
public:
    enum class State { Idle = 0, WindowArmed, WindowDragging, ViewDragging, BackgroundPressed, MapDragging,
                       WindowReleased, DoubleClicked };
    // How often a press held while the program was busy is tried again.
    static constexpr uint32_t kHeldPressRetryMs = 50;

    MapGesture(App& app, Lader& map) : app_(app), map_(map) {}

    void MouseDown(int button, int shift, int32_t x, int32_t y);
    void MouseMove(int32_t x, int32_t y);
    void MouseUp(int button, int shift, int32_t x, int32_t y);
    void DblClick();
    // Timer2: a release kept for later (a deferred click, a replay).
    void ReleaseTimer();
    // tmrHeldPress: a press held while the program was busy.
    void HeldPressTimer();

    State CurrentState() const { return state_; }
    int16_t ClickDeferral() const { return clickDeferral_; }

    // A right-button release: the window menu at the point (map units).
    std::function<void(int32_t x, int32_t y)> RightClicked;

private:
    struct Held {
        bool kept = false;
        int button = 0, shift = 0;
        int32_t x = 0, y = 0;
    };

    void Press(int button, int32_t x, int32_t y);
    int32_t MovableMarkAt(const MapTransform& t, Point at, Rect& r, bool& onIcon);
    void KeepRelease(int button, int shift, int32_t x, int32_t y, uint32_t delayMs);
    void UpdateHover(int32_t x, int32_t y);
    void JumpToClick(int shift, double vx, double vy);
    void KeyboardAfterRelease(WindowHandle window, bool dropped);

    App& app_;
    Lader& map_;
    State state_ = State::Idle;
    // Where the press was (map units); in ViewDragging its offset from the
    // view frame's corner (desktop pixels).
    int32_t pressX_ = 0, pressY_ = 0;
    // A view drag pressed inside the frame (not on its edge): a click until
    // the pointer travels from `pressUnits_` (map units).
    bool interiorPress_ = false;
    Point pressUnits_;
    // The grabbed point from the grabbed window's top-left corner (screen pixels).
    int32_t grabOffsetX_ = 0, grabOffsetY_ = 0;
    uint32_t lastDownTime_ = 0;
    // The press handler runs (it lets messages through).
    bool handlerBusy_ = false;
    // The release kept for Timer2.
    float pendingX_ = 0, pendingY_ = 0;
    int pendingButton_ = 0, pendingShift_ = 0;
    // 1: a single click waits to see whether a second comes; 2: the release
    // of a double-click is still to come.
    int16_t clickDeferral_ = 0;
    // A press held while the program was busy, and its release.
    Held heldPress_, heldRelease_;
    uint32_t heldSince_ = 0;
    // A drag of the view frame keeps the program busy from the press to the
    // left release, so that nothing moves the view under it.
    std::optional<BusyScope> dragBusy_;
    // From the press on a window's mark to the release: the window stays
    // where the drag puts it (no stalking), and no table rebuild starts.
    std::optional<FlagScope<int16_t>> grabbed_;
    std::optional<FlagScope<int16_t>> scanHold_;
    // The floating map follows the pointer; nothing else places it meanwhile.
    std::optional<FlagScope<int16_t>> mapMoving_;
};

}  // namespace orv

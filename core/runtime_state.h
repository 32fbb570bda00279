#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/window_system.h"
// The groups live with the modules that write them.
#include "core/activity.h"
#include "input/foreground_state.h"  // a record only, written by input/
#include "map/map_state.h"  // a record only, written by map/
#include "ui/caret_state.h"  // a record only, written by ui/
#include "vscreen/view_state.h"  // a record only, written by vscreen/

namespace orv {

// Process-wide runtime values. Nothing here is saved. Pixels unless a field
// says twips.
struct RuntimeState {
    // Each group is written by the module that owns it (see its header).
    ViewGeometry view;
    ScreenMetrics metrics;
    Activity activity;
    ForegroundTracking foreground;
    CaretState caret;
    MapState map;

    // The layout changed while the program was busy; the next tick measures.
    bool DisplayChangePending = false;

    // Activity and re-entrancy.
    // Form1's load has run to its end (the first table is built by then).
    bool StartupDone = false;
    // The view (virtual-screen pixels) last asked for while the table was
    // rebuilt, made once the rebuild ends.
    std::optional<Point> DeferredViewMove;
    // The window that move leaves where it is on the screen (0: none).
    WindowHandle DeferredCarriedWindow = 0;
    // The window the last view change carried along with it (0: none); the
    // keyboard stays with it once the keys are up.
    WindowHandle CarriedWindow = 0;

    // The settings file could not be read or moved aside: it is left as it
    // is, and no save writes over it.
    bool SettingsFileKept = false;

    // Other shared values.
    std::string OSType;
    std::string DebugLogText;
    int16_t MoveUnit = 8;
    int16_t PullUnits = 2;
    int16_t MapIconSize = 15;
    int16_t ProcessApiMode = 0;

    // Kept by the icon window.
    int16_t IconDragging = 0;
    int32_t DragAnchorX = 0, DragAnchorY = 0;  // twips
    float KeyRepeatDelay = 0;
    std::array<int16_t, 9> ActionKeyDown{};
    // View movement (pixels) of direction keys read while busy, made by the
    // next tick: the key may be up again before then.
    Point PendingKeyMove{};
    // The window that move carries along (0: none).
    WindowHandle PendingKeyCarry = 0;
    // The view moved by keys since the hotkey modifiers went down: once they
    // are released, the keyboard goes to the page now in sight.
    bool KeyMoveFocusPending = false;
    // The system-wide hotkeys held by the program; hotkey id i + 1 is entry i.
    struct HotkeyChord {
        int modifiers;  // Shift 1, Ctrl 2, Alt 4, Win 8
        int keyCode;
        friend bool operator==(const HotkeyChord&, const HotkeyChord&) = default;
    };
    std::vector<HotkeyChord> RegisteredHotkeys;
};

}  // namespace orv

namespace orv {

// Values the poll tick keeps from one tick to the next for itself.
struct TickState {
    float WarmupSeconds = 0;
    int16_t ScanTimer = 0;  // milliseconds
    int16_t FocusColourShown = 0;
    bool OwnWindowSeen = false;
    // An activation is waiting for a rebuild to end (see WaitForRunningScan).
    bool WaitingForScan = false;
};

}  // namespace orv

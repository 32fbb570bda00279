#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/activity.h"
#include "model/caret_state.h"
#include "model/foreground_state.h"
#include "model/icon_window_state.h"
#include "model/key_state.h"
#include "model/map_state.h"
#include "model/view_state.h"
#include "platform/geometry.h"
#include "platform/window_system.h"

namespace orv {

// How far the start-up has come. Written by the start-up (shell/startup.cpp)
// alone; kept here because the shell sits above every module that holds state.
struct StartupState {
    // Form1's load has run to its end (the first table is built by then).
    bool StartupDone = false;
};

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
    ViewMoves moves;
    KeyState keys;
    IconWindowState icon;
    StartupState startup;

    // The settings file could not be read or moved aside: it is left as it
    // is, and no save writes over it.
    bool SettingsFileKept = false;
    // Sleep mode: no hotkeys, no poll, no page moves. Set by MnuSleep alone;
    // its menu item only shows it.
    bool SleepMode = false;

    // Other shared values.
    std::string OSType;
    std::string DebugLogText;
    int16_t MoveUnit = 8;
    int16_t PullUnits = 2;
    int16_t MapIconSize = 15;
    int16_t ProcessApiMode = 0;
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
    // A page move was made: the program's topmost windows are raised once
    // more at the next tick, over whatever window took the keyboard after it.
    bool RaiseOwnWindowsDue = false;
};

}  // namespace orv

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

// Each group of runtime values has one owner, the module that writes it;
// everyone else reads it through the const reference here. The owner reaches
// it through its writer, which alone is a friend:
//   view, metrics, moves   vscreen/  (vscreen/view_writer.h)
//   foreground, keys       input/    (input/input_writer.h)
//   map                    map/      (map/map_writer.h)
//   caret, icon            ui/       (ui/ui_writer.h)
//   startup                shell/    (shell/startup_writer.h)
//   activity               core/     (the scope objects of core/scope_guards.h)
class ViewWriter;
class InputWriter;
class MapWriter;
class UiWriter;
class StartupWriter;

// Process-wide runtime values. Nothing here is saved. Pixels unless a field
// says twips.
class RuntimeState {
public:
    RuntimeState() = default;
    // The groups are handed out by reference: a copy would read another's.
    RuntimeState(const RuntimeState&) = delete;
    RuntimeState& operator=(const RuntimeState&) = delete;

private:
    friend class ViewWriter;
    friend class InputWriter;
    friend class MapWriter;
    friend class UiWriter;
    friend class StartupWriter;

    ViewGeometry view_;
    ScreenMetrics metrics_;
    ForegroundTracking foreground_;
    CaretState caret_;
    MapState map_;
    ViewMoves moves_;
    KeyState keys_;
    IconWindowState icon_;
    StartupState startup_;

public:
    const ViewGeometry& view = view_;
    const ScreenMetrics& metrics = metrics_;
    Activity activity;
    const ForegroundTracking& foreground = foreground_;
    const CaretState& caret = caret_;
    const MapState& map = map_;
    const ViewMoves& moves = moves_;
    const KeyState& keys = keys_;
    const IconWindowState& icon = icon_;
    const StartupState& startup = startup_;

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
};

}  // namespace orv

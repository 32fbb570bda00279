#include "input/carry_window.h"

#include "core/app.h"
#include "tracking/window_filters.h"

namespace orv {

namespace {

constexpr int kModifierBits = 15;
constexpr int kPageMaskOff = 256;

// A window of the table the program moves; 0 otherwise.
WindowHandle MovableOrNone(App& app, WindowHandle window) {
    if (window == 0) return 0;
    for (int i = 0; i < app.WindowCount; ++i) {
        const WindowEntry& entry = app.WindowTable[static_cast<size_t>(i)];
        if (entry.Handle == window) return IsMovableWindow(app.windowFacts(), entry) ? window : 0;
    }
    return 0;
}

}  // namespace

bool CarryKeyFree(const Settings& s) {
    const int page = (s.PageMask & kPageMaskOff) ? 0 : s.PageMask;
    return ((s.KeyMask | page) & kCarryModifier) == 0;
}

bool CarryModifiersHeld(const Settings& s, int modifiers) {
    return s.KeyEnabled != 0 && CarryKeyFree(s) && (modifiers & kModifierBits) == (s.KeyMask | kCarryModifier);
}

WindowHandle WindowToCarry(App& app) {
    const RuntimeState& st = app.state;
    const WindowHandle foreground = app.ws().GetForegroundWindow();
    // The program's own windows are no table entry: the icon window holding
    // the keyboard for the hand-over gives way to the window it took it from.
    if (const WindowHandle h = MovableOrNone(app, foreground)) return h;
    if (app.ws().GetWindowProcessId(foreground) != app.ws().GetCurrentProcessId()) return 0;
    if (const WindowHandle h = MovableOrNone(app, st.keys.HotkeyTarget)) return h;
    return MovableOrNone(app, st.moves.CarriedWindow);
}

}  // namespace orv

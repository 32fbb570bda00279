#pragma once
// The keys as input/ last handled them. Written by the key handlers of
// input/hotkeys.cpp and the poll tick (input/input_writer.h); read by edge
// scrolling and the poll tick.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/settings.h"  // the number of action keys
#include "platform/geometry.h"
#include "platform/window_system.h"

namespace orv {

// A system-wide hotkey the program holds.
struct HotkeyChord {
    int modifiers;  // Shift 1, Ctrl 2, Alt 4, Win 8
    int keyCode;
    friend bool operator==(const HotkeyChord&, const HotkeyChord&) = default;
};

struct KeyState {
    // The window the keyboard goes back to when the hotkey modifiers are released.
    WindowHandle HotkeyTarget = 0;
    // Seconds until a held action key repeats.
    float KeyRepeatDelay = 0;
    // Which action keys are held down.
    std::array<int16_t, kActionKeyCount> ActionKeyDown{};
    // View movement (pixels) of direction keys read while busy, made by the
    // next tick: the key may be up again before then.
    Point PendingKeyMove{};
    // The window that move carries along (0: none).
    WindowHandle PendingKeyCarry = 0;
    // A page key (a jump key, the initial-position key) read while a move
    // or anything else but a table rebuild was running: it names a whole
    // view, so the last one read counts, and the next free moment makes it,
    // before any direction keys read with or after it.
    struct PageJump {
        bool initial = false;  // the initial position; else jump key `jumpKey`
        int jumpKey = 0;
        WindowHandle carried = 0;
        bool back = false;  // the page before the last page move, whatever the others say
    };
    std::optional<PageJump> PendingPageJump;
    // A page key's move was held back by a table rebuild (ScreenMove keeps
    // it): once it is made, the keyboard follows it.
    bool DeferredMoveByKeys = false;
    // The view moved by keys since the hotkey modifiers went down: once they
    // are released, the keyboard goes to the page now in sight.
    bool KeyMoveFocusPending = false;
    // The system-wide hotkeys held by the program; hotkey id i + 1 is entry i.
    std::vector<HotkeyChord> RegisteredHotkeys;
    // The combinations the system refused: only for these does the icon
    // window take the keyboard while their modifiers are held.
    std::vector<HotkeyChord> RefusedHotkeys;
};

}  // namespace orv

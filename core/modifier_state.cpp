#include "core/modifier_state.h"

namespace orv {

namespace {

bool Held(WindowSystem& ws, int vk) { return (ws.GetKeyState(vk) & 0x8000) != 0; }

}  // namespace

int ModifierState(WindowSystem& ws) {
    // With AltGr the system holds right Alt and a synthesised left Ctrl; only
    // a right Ctrl or a left Alt held beside it are the user's own modifiers.
    const bool altGr = ws.IsAltGrHeld();
    const bool ctrl = Held(ws, ws::kVkRControl) || (!altGr && Held(ws, ws::kVkLControl));
    const bool alt = Held(ws, ws::kVkLMenu) || (!altGr && Held(ws, ws::kVkRMenu));
    int state = 0;
    if (Held(ws, ws::kVkShift)) state |= 1;
    if (ctrl) state |= 2;
    if (alt) state |= 4;
    if (Held(ws, ws::kVkLWin) || Held(ws, ws::kVkRWin)) state |= 8;
    return state;
}

}  // namespace orv

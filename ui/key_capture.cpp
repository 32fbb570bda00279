/*
 * Converts the key settings between their stored form and the values the key page edits.
 * KeyPageFromSettings splits the modifier masks into one flag per box, and ApplyKeyPage packs them
 * with MaskOf and writes everything back into the same settings. The functions keep no state, so
 * edits live in the KeyPageValues the caller holds until it applies them.
 */
#include "ui/key_capture.h"

#include <algorithm>
#include <cstdio>

namespace orv {

namespace {

// Bit 8 lies clear of the three modifier bits that share PageMask, and it is stored inverted: set
// means off. Boxes 0 and 2 checked with paging off give 5 + 256 = 261.
constexpr int16_t kPageMaskOff = 256;
// The lists of the jump keys offer "none" and 1 to 10.
constexpr int16_t kLastListedPage = 10;

int16_t Limit(int16_t value, int16_t top) { return std::clamp<int16_t>(value, 0, top); }

// A column or row above what the lists show, not touched on the page, stays.
int16_t JumpTarget(int16_t edited, int16_t stored, int16_t gridSize) {
    // With 14 stored and left alone, 14 stays even on a grid of 12. An edit to 9 on a grid of 6
    // becomes 6.
    if (edited == stored && stored > kLastListedPage) return stored;
    return Limit(edited, gridSize);
}

}  // namespace

std::string CapturedKeyText(int code) {
    std::string name = KeyName(code);
    if (name != kUnnamedKeyName) return name;
    char hex[16];
    // The mask keeps a negative code to four digits: -1 shows as (0xFFFF).
    std::snprintf(hex, sizeof hex, "(0x%X)", static_cast<unsigned>(code) & 0xFFFF);
    return hex;
}

KeyPageValues KeyPageFromSettings(const Settings& s) {
    KeyPageValues p;
    p.EditKeys = s.ActionKeys();
    p.EditJumpCodes = s.JumpKeyCode;
    p.EditJumpX = s.JumpKeyX;
    p.EditJumpY = s.JumpKeyY;
    for (int i = 0; i < 4; ++i) {
        p.keyMods[static_cast<size_t>(i)] = (s.KeyMask & (1 << i)) != 0;
        p.moveMods[static_cast<size_t>(i)] = (s.MoveMask & (1 << i)) != 0;
    }
    for (int i = 0; i < 3; ++i) p.pageMods[static_cast<size_t>(i)] = (s.PageMask & (1 << i)) != 0;
    p.keyEnabled = s.KeyEnabled != 0;
    p.moveEnabled = s.MoveEnabled != 0;
    p.pageEnabled = (s.PageMask & kPageMaskOff) == 0;
    p.dragWindow = s.DragWindow != 0;
    return p;
}

void ApplyKeyPage(const KeyPageValues& p, Settings& s) {
    s.KeyEnabled = p.keyEnabled ? 1 : 0;
    s.MoveEnabled = p.moveEnabled ? 1 : 0;
    s.DragWindow = p.dragWindow ? 1 : 0;
    s.KeyMask = MaskOf(p.keyMods);
    s.MoveMask = MaskOf(p.moveMods);
    s.PageMask = static_cast<int16_t>(MaskOf(p.pageMods) + (p.pageEnabled ? 0 : kPageMaskOff));
    // This order must match that of ActionKeys(), because EditKeys was filled from it and is
    // written back purely by index.
    int16_t* keys[] = {&s.Key_UP, &s.Key_DOWN, &s.Key_LEFT, &s.Key_RIGHT, &s.Key_INIT,
                       &s.Key_DISP, &s.Key_FULL, &s.Key_EXIT, &s.Key_MENU, &s.Key_BACK};
    for (size_t i = 0; i < kActionKeyCount; ++i) *keys[i] = p.EditKeys[i];
    for (size_t n = 0; n < 10; ++n) {
        s.JumpKeyCode[n] = p.EditJumpCodes[n];
        s.JumpKeyX[n] = JumpTarget(p.EditJumpX[n], s.JumpKeyX[n], s.hMulti);
        s.JumpKeyY[n] = JumpTarget(p.EditJumpY[n], s.JumpKeyY[n], s.vMulti);
    }
}

bool HotkeysAllowed(const std::array<bool, 4>& keyMods) {
    return std::any_of(keyMods.begin(), keyMods.end(), [](bool b) { return b; });
}

std::array<bool, 4> FixEdgeScrollMods(std::array<bool, 4> m) {
    if (m[3] && !m[0] && !m[1] && !m[2]) m[1] = true;
    return m;
}

}  // namespace orv

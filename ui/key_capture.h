#pragma once
// Key names and the key page's values: which keys and modifiers the user
// chose, read into the page from the settings and built back on OK.

#include <array>
#include <cstdint>
#include <string>

#include "input/key_names.h"
#include "model/settings.h"

namespace orv {

// What a capture field shows right after a key was pressed: the name, or for
// a key without one its code as "(0xBA)".
std::string CapturedKeyText(int code);

// The sum of 2^i over the checked boxes.
template <size_t N>
int16_t MaskOf(const std::array<bool, N>& boxes) {
    int16_t mask = 0;
    for (size_t i = 0; i < N; ++i)
        if (boxes[i]) mask = static_cast<int16_t>(mask | (1 << i));
    return mask;
}

// Every value of the key page, as the page holds it while the dialog is open.
struct KeyPageValues {
    bool keyEnabled = false;           // chkKME
    std::array<bool, 4> keyMods{};     // chkKMM(0..3): Shift, Ctrl, Alt, Win
    bool moveEnabled = false;          // chkMME
    std::array<bool, 4> moveMods{};    // chkMMM(0..3)
    bool dragWindow = false;           // chkMMT
    bool pageEnabled = false;          // chkPME
    std::array<bool, 3> pageMods{};    // chkPMM(0..2)
    std::array<int16_t, kActionKeyCount> EditKeys{};
    std::array<int16_t, 10> EditJumpCodes{};
    std::array<int16_t, 10> EditJumpX{};
    std::array<int16_t, 10> EditJumpY{};
};

// The page's values for the settings as they are.
KeyPageValues KeyPageFromSettings(const Settings& s);
// Writes the page's values into the settings. Jump-key columns and rows are
// limited to the grid in force before this change (hMulti, vMulti of `s`);
// a column or row that no list can show (above 10) and that the page left as
// it was stays as it was stored.
void ApplyKeyPage(const KeyPageValues& page, Settings& s);

// The hotkeys need a modifier: without one they cannot be on.
bool HotkeysAllowed(const std::array<bool, 4>& keyMods);
// Win alone is no edge-scroll modifier: it becomes Ctrl and Win.
std::array<bool, 4> FixEdgeScrollMods(std::array<bool, 4> moveMods);

}  // namespace orv

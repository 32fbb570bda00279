/*
 * Holds down sets of virtual keys in a simulated world and checks the sum ModifierState reads
 * back: 1 for shift, 2 for ctrl, 4 for alt, 8 for win, whichever side's key is down.
 */
#include "core/modifier_state.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/sim_app.h"

namespace orv {
namespace {

struct ModifierCase {
    const char* name;
    std::vector<int> keys;
    bool altGr;
    int expected;
};

TEST(ModifierState, AltGrCountsAsNoModifier) {
    using namespace ws;
    const ModifierCase cases[] = {
        {"none", {}, false, 0},
        {"left shift", {kVkLShift}, false, 1},
        {"right shift", {kVkRShift}, false, 1},
        {"left ctrl", {kVkLControl}, false, 2},
        {"right ctrl", {kVkRControl}, false, 2},
        {"left alt", {kVkLMenu}, false, 4},
        {"right alt, no AltGr layout", {kVkRMenu}, false, 4},
        {"left win", {kVkLWin}, false, 8},
        {"right win", {kVkRWin}, false, 8},
        {"ctrl+alt", {kVkLControl, kVkLMenu}, false, 6},
        {"ctrl+alt+shift+win", {kVkRControl, kVkRMenu, kVkLShift, kVkRWin}, false, 15},
        {"AltGr", {}, true, 0},
        {"AltGr+shift", {kVkLShift}, true, 1},
        {"AltGr+right ctrl", {kVkRControl}, true, 2},
        {"AltGr+left alt", {kVkLMenu}, true, 4},
        {"AltGr+right ctrl+left alt", {kVkRControl, kVkLMenu}, true, 6},
    };
    for (const ModifierCase& c : cases) {
        // A fresh world for each case, so that no key stays down from the case before.
        test::SimApp s;
        for (int vk : c.keys) s.world().SetKey(vk, true);
        // AltGr adds nothing to the listed keys: with left alt the sum is 4, and neither 6 nor 0.
        if (c.altGr) s.world().SetAltGr(true);
        EXPECT_EQ(ModifierState(s.app->ws()), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace orv

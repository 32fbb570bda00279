#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/geometry.h"
#include "platform/window_system.h"

namespace orv {

class App;

// Desktop-mascot programs show each character as a window of its own, with
// message windows beside it. The windows of one such process form a group,
// handled as one on screen moves according to the setting `Mikire`.

inline constexpr int kMascotGroupCount = 16;
inline constexpr int kMascotMembers = 4;

// Member slot k accepts a window whose class is entry k or entry k + 4:
// slots 0 and 1 are the two characters, 2 and 3 their message windows.
using MascotClassNames = std::array<std::string, 2 * kMascotMembers>;
const MascotClassNames& DefaultMascotClassList();

struct MascotMember {
    WindowHandle Handle = 0;  // 0: empty
    // Where the window's left edge would be if it were shown (screen pixels).
    int32_t ParkedX = 0;
    // 0 shown normally; 1 hidden because it would cross the right edge of the
    // screen, -1 because it would cross the left edge.
    int16_t ParkState = 0;
    // Parked while already hidden by its own program: bringing it back moves
    // it, and leaves showing it to that program.
    bool ParkedHidden = false;
    // Asked to show and not yet seen shown: the system may apply a show
    // later, so the window counts as shown meanwhile.
    bool ShowPending = false;
};

struct MascotGroup {
    std::array<MascotMember, kMascotMembers> Members{};
    uint32_t ProcessId = 0;  // 0: slot free
};

struct MascotGroups {
    std::array<MascotGroup, kMascotGroupCount> Slots{};
    MascotClassNames MascotClassList = DefaultMascotClassList();
};

// A process whose executable name, lower-cased, contains "materia", "ssp" or
// "embryo".
bool IsMascotExe(const std::string& exeName);

// Binds the mascot windows of the window table into their groups, frees
// groups without a character window, and brings back (hidden) the parked
// windows of a group its program has hidden. True when any group is in use.
bool UpdateMascotGroups(App& app);
// Applies a screen move of dx pixels to the grouped window at window-table
// index `index`, whose rectangle (screen pixels) is `rect`. With `Mikire` 1 it
// moves horizontally only and hides the window rather than show it cut off
// by a screen edge; otherwise it leaves the window where it is.
void MoveMascotGroup(App& app, int index, const Rect& rect, int32_t dx);
// Brings the characters of group `group` back onto the screen, symmetric
// about its middle, and shows every window of it that was hidden here.
void RestoreMascotGroup(App& app, int group);
// RestoreMascotGroup for every slot (the options dialog's restore button).
void RestoreAllMascotGroups(App& app);
// Frees one slot.
void ClearMascotGroup(App& app, int group);
// Shows the windows hidden here, frees every slot, then binds the windows of
// the table afresh.
void ReacquireMascotClasses(App& app);
// Stores a new `Mikire`. Leaving 1, windows parked under it are shown again at
// once: no later screen move would bring them back.
void ApplyMikireChange(App& app, int16_t mikire);
// Whether a window belongs to any group.
bool IsInMascotGroup(App& app, WindowHandle window);

}  // namespace orv

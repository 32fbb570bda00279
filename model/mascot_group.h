#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/window_system.h"

namespace orv {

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

// Whether a slot holds a group.
inline bool IsInUse(const MascotGroup& group) { return group.ProcessId != 0; }

}  // namespace orv

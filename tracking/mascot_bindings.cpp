/*
 * Sorts mascot windows into per-process groups and recognises mascot programs by executable name.
 * BindWindow finds the group that already holds the process id, or claims a free one, then Bind
 * offers the window to each member slot, with AcceptsClass deciding by class name. A filled slot
 * is not overwritten here, so the first window accepted for a member keeps it.
 */
#include "tracking/mascot_bindings.h"

#include <cctype>
#include <string_view>

namespace orv {

namespace {

bool AcceptsClass(const MascotClassNames& list, int member, const std::string& className) {
    // Two class names are accepted per member, kMascotMembers entries apart: with 4 members,
    // member 1 would match entries 1 and 5.
    return className == list[static_cast<size_t>(member)] ||
           className == list[static_cast<size_t>(member + kMascotMembers)];
}

// Fills every empty member slot of the group whose classes accept the window.
void Bind(MascotGroup& group, const MascotClassNames& list, WindowHandle window, const std::string& className,
          int32_t left) {
    for (int k = 0; k < kMascotMembers; ++k) {
        MascotMember& member = group.Members[static_cast<size_t>(k)];
        if (member.Handle != 0 || !AcceptsClass(list, k, className)) continue;
        member.Handle = window;
        member.ParkedX = left;
    }
}

}  // namespace

void BindWindow(MascotGroups& groups, WindowHandle window, uint32_t processId, const std::string& className,
                int32_t left) {
    int freeSlot = -1;
    for (int g = kMascotGroupCount - 1; g >= 0; --g) {
        MascotGroup& group = groups.Slots[static_cast<size_t>(g)];
        if (group.ProcessId == processId) {
            Bind(group, groups.MascotClassList, window, className, left);
            return;
        }
        // Walking downward leaves the lowest free index here: with 1 and 3 free, 1 wins. Claiming
        // waits for the loop's end, as a lower slot may already hold this process.
        if (group.ProcessId == 0) freeSlot = g;
    }
    if (freeSlot < 0) return;
    MascotGroup& group = groups.Slots[static_cast<size_t>(freeSlot)];
    group.ProcessId = processId;
    Bind(group, groups.MascotClassList, window, className, left);
}

bool IsMascotExe(const std::string& exeName) {
    std::string lower = exeName;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (std::string_view part : {"materia", "ssp", "embryo"})
        if (lower.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace orv

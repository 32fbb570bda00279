#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "model/mascot_group.h"
#include "platform/window_system.h"

namespace orv {

// A process whose executable name, lower-cased, contains "materia", "ssp" or
// "embryo".
bool IsMascotExe(const std::string& exeName);

// Puts the window into its process's group, opening the lowest free slot for
// a process seen for the first time. With every slot taken by other
// processes the window stays ungrouped and moves like any other. `left` is
// the window's left edge (screen pixels).
void BindWindow(MascotGroups& groups, WindowHandle window, uint32_t processId, const std::string& className,
                int32_t left);

}  // namespace orv

#pragma once
#include "platform/clock.h"
#include "platform/companion_link.h"
#include "platform/file_system.h"
#include "platform/processes.h"
#include "platform/toolkit.h"
#include "platform/window_system.h"

namespace orv {

// The one place where the logic meets the system: chosen by the entry point
// (Win32) or by a test fixture (sim).
struct Platform {
    WindowSystem& ws;
    ui::Backend& ui;
    Clock& clock;
    FileSystem& files;
    // Null where the platform cannot start a guardian process.
    Processes* processes = nullptr;
    // Null where no console companion can reach the program.
    CompanionLink* companion = nullptr;
};

}  // namespace orv

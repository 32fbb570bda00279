#pragma once
#include "platform/platform.h"
#include "platform/win32/win32_clock.h"
#include "platform/win32/win32_companion_link.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_processes.h"
#include "platform/win32/win32_toolkit.h"
#include "platform/win32/win32_window_system.h"

namespace orv::win32 {

// The real platform: the one the entry point hands to the App.
struct Win32Platform {
    Win32WindowSystem ws;
    Win32Clock clock;
    Win32FileSystem files;
    Win32Toolkit ui{ws, files};
    Win32Processes processes;
    Win32CompanionLink companion;
    Platform platform() { return Platform{ws, ui, clock, files, &processes, &companion}; }
};

}  // namespace orv::win32

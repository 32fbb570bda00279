#pragma once
// A desktop as a current Windows 11 has it, for the sim: two monitors side by
// side, each with its taskbar, the desktop windows, the shell's hosts of
// Start, search and notifications, store apps, an elevated Task Manager, a
// maximised window and a window on another of the system's virtual desktops.
// Every window is shaped as the system's window lists show it (class, title,
// style, owner, executable, cloaked state).

#include <vector>

#include "platform/sim/sim_world.h"

namespace orv::test {

struct Windows11Desktop {
    // The shell's own windows: never moved, drawn, gathered or journaled.
    WindowHandle taskbar = 0;           // Shell_TrayWnd, primary monitor
    WindowHandle secondaryTaskbar = 0;  // Shell_SecondaryTrayWnd, right monitor
    WindowHandle start = 0;             // Windows.UI.Core.CoreWindow, cloaked while closed
    WindowHandle search = 0;            // Windows.UI.Core.CoreWindow, cloaked while closed
    WindowHandle notifications = 0;     // Windows.UI.Core.CoreWindow, cloaked while closed
    WindowHandle taskView = 0;          // XamlExplorerHostIslandWindow, cloaked while closed
    WindowHandle progman = 0;           // Progman, the desktop
    WindowHandle workerW = 0;           // WorkerW, the wallpaper layer
    // Store apps.
    WindowHandle calculator = 0;           // ApplicationFrameWindow, shown
    WindowHandle calculatorContent = 0;    // its CoreWindow, a child of the frame
    WindowHandle suspendedSettings = 0;    // ApplicationFrameWindow, suspended: cloaked by its host
    WindowHandle suspendedContent = 0;     // its CoreWindow, top-level while suspended, cloaked
    // Desktop programs.
    WindowHandle taskManager = 0;       // elevated: refuses moves from a normal program
    WindowHandle maximisedNotepad = 0;  // maximised on the primary, invisible borders outside it
    WindowHandle browser = 0;           // on the right monitor
    WindowHandle otherDesktopExplorer = 0;  // a folder window on another system desktop

    // Every window the shell owns, and the ones the system keeps out of sight.
    std::vector<WindowHandle> ShellWindows() const;
    std::vector<WindowHandle> Withdrawn() const;
    // The windows that go with the pages.
    std::vector<WindowHandle> Managed() const;
};

// Builds the desktop into `world`: its monitors (1920 x 1080 each, the second
// right of the primary, a 48-pixel taskbar at the bottom of each) and windows.
Windows11Desktop AddWindows11Desktop(sim::SimWorld& world);

}  // namespace orv::test

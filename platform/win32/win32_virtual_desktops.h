#pragma once
// The system's own virtual desktops (Windows 10 and later), through the shell's
// IVirtualDesktopManager. Made on first use on the program's thread.
#include <cstdint>

#include "platform/window_system.h"

struct IVirtualDesktopManager;

namespace orv::win32 {

class VirtualDesktops {
public:
    VirtualDesktops() = default;
    ~VirtualDesktops();
    VirtualDesktops(const VirtualDesktops&) = delete;
    VirtualDesktops& operator=(const VirtualDesktops&) = delete;

    // False only when the system says the window is on another of its
    // desktops; a system without them, or one that cannot say, has the
    // window on the current one.
    bool IsOnCurrentDesktop(WindowHandle window);

private:
    bool Connect();
    void Disconnect();

    IVirtualDesktopManager* manager_ = nullptr;
    bool comStarted_ = false;   // CoInitializeEx succeeded and is to be undone
    int connectTries_ = 0;      // the shell restarted: one fresh object, not one per window
};

}  // namespace orv::win32

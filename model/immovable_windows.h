#pragma once
// Windows of other programs that do not move when the program moves them.
// A window of a program running with higher rights than ours (an elevated
// one) refuses every move we make: the system fails the call (user interface
// privilege isolation). Other programs keep their windows in place or put
// them back (WM_WINDOWPOSCHANGING): the call succeeds, and once the owner has
// answered the window is still where it was. Either way the window stays on
// the screen whatever page is shown, and the program must treat it so:
// never believed moved, never journaled as moved, never brought back.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/geometry.h"
#include "platform/window_system.h"

namespace orv {

enum class Refusal { CallFails, Undone };

struct ImmovableWindow {
    Refusal refusal = Refusal::CallFails;
    uint32_t processId = 0;  // the window's identity: a handle taken over by another process starts afresh
    // Where the window stood when a probing move was queued (screen pixels);
    // empty while no probe is on its way.
    std::optional<Rect> probeFrom;
};

class ImmovableWindows {
public:
    bool Contains(WindowHandle window) const { return windows_.count(window) != 0; }
    const std::map<WindowHandle, ImmovableWindow>& All() const { return windows_; }
    // Marks the window; a window already marked keeps its record.
    void Mark(WindowHandle window, Refusal refusal, uint32_t processId) {
        if (windows_.emplace(window, ImmovableWindow{refusal, processId, std::nullopt}).second) found_.push_back(window);
    }
    void Forget(WindowHandle window) { windows_.erase(window); }
    ImmovableWindow* Find(WindowHandle window) {
        const auto it = windows_.find(window);
        return it == windows_.end() ? nullptr : &it->second;
    }
    // The windows marked since the last call, in the order they were found.
    std::vector<WindowHandle> TakeFound() {
        std::vector<WindowHandle> found;
        found.swap(found_);
        return found;
    }

    // True the first time it is asked for a window in the session: each
    // window is logged once, however often it is found again. A handle the
    // system gave to another process's window since is another window.
    bool FirstReport(WindowHandle window, uint32_t processId) { return reported_.insert({window, processId}).second; }

private:
    std::map<WindowHandle, ImmovableWindow> windows_;
    std::vector<WindowHandle> found_;
    std::set<std::pair<WindowHandle, uint32_t>> reported_;
};

}  // namespace orv

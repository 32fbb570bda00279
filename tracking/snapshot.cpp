/*
 * Builds the window table from the live desktop and reads executable names for processes.
 * TakeWindowSnapshot walks the top-level windows in z-order, drops those its filters reject and
 * records the rest, using FlagsOf and IsAppWindow to condense style bits into entry flags.
 * DetectProcessApi yields the mode number that GetProcessExeName expects.
 */
#include "tracking/snapshot.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "platform/toolkit.h"
#include "tracking/window_filters.h"

namespace orv {

namespace {

// Desktop-mascot windows hide themselves (and are hidden by the mascot
// groups); they stay in the table while hidden so the groups can find them.
constexpr std::array<std::string_view, 8> kMascotClassNames = {
    "Tmainform", "Tunyuuform", "Tmessageform", "Tmessageformu",
    "Tmainform", "Tkeroform",  "Tmessageform", "Tmessageformu",
};

bool IsMascotClass(const std::string& className) {
    return std::find(kMascotClassNames.begin(), kMascotClassNames.end(), className) != kMascotClassNames.end();
}

// Later tests override earlier ones, so their order matters: a window without a caption still
// counts if it has the app-window style, but the tool-window style rules out even that.
bool IsAppWindow(WindowSystem& ws, WindowHandle window, uint32_t style, uint32_t exStyle) {
    bool app = false;
    if (ws.GetParent(window) == 0) app = true;
    if ((style & ws::kStyleCaption) == 0) app = false;
    if (exStyle & ws::kExStyleAppWindow) app = true;
    if (exStyle & ws::kExStyleToolWindow) app = false;
    return app;
}

uint16_t FlagsOf(WindowSystem& ws, WindowHandle window, uint32_t style) {
    const uint32_t exStyle = ws.GetExStyle(window);
    uint16_t flags = 0;
    if (style & ws::kStyleMaximize) flags |= FlagMaximized;
    if (style & ws::kStyleMinimize) flags |= FlagMinimized;
    if (ws.IsWindowVisible(window)) flags |= FlagVisible;
    if (exStyle & ws::kExStyleTopmost) flags |= FlagTopmost;
    if (IsAppWindow(ws, window, style, exStyle)) flags |= FlagAppWindow;
    return flags;
}

}  // namespace

int32_t TakeWindowSnapshot(WindowSystem& ws, ui::Backend& ui, WindowList& destination, int16_t includeHidden) {
    // The z-order of one moment: each window once, however other programs
    // restack theirs while their windows are read one by one.
    const std::vector<WindowHandle> windows = ws.TopLevelWindows();
    WindowList buffer;
    buffer.reserve(windows.size());
    for (const WindowHandle window : windows) {
        std::string className = TrimApiString(ws.GetClassName(window));
        if (IsSystemTransientClass(className)) continue;
        const uint32_t style = ws.GetStyle(window);
        // With includeHidden at 0, an invisible window is still kept if it is minimised or has a
        // mascot class.
        if (includeHidden == 0 && !ws.IsWindowVisible(window) && !IsMascotClass(className) &&
            (style & ws::kStyleMinimize) == 0)
            continue;
        WindowEntry& entry = buffer.emplace_back();
        // The name is moved out here, so the class filters above have to run first. ExeName and
        // Held are not filled in by this walk.
        entry.ClassName = std::move(className);
        entry.Handle = window;
        entry.Title = TrimApiString(ws.GetWindowText(window));
        entry.ProcessId = ws.GetWindowProcessId(window);
        entry.Flags = FlagsOf(ws, window, style);
        entry.Withdrawn = ws.IsWindowCloaked(window) || !ws.IsOnCurrentVirtualDesktop(window);
    }
    ui.PumpMessages();
    ui.PumpMessages();
    // Replaced only after the pumping, so a message handled meanwhile finds the previous table
    // whole, not a half-built one.
    destination = std::move(buffer);
    return static_cast<int32_t>(destination.size());
}

void CopyWindowList(WindowList& destination, const WindowList& source) { destination = source; }

uintptr_t GetClassIcon(WindowSystem& ws, WindowHandle window) { return ws.GetClassIcon(window); }

// A mode other than 1 or 2, such as the 0 for no interface, gives an empty name.
std::string GetProcessExeName(WindowSystem& ws, int16_t processApiMode, uint32_t processId) {
    switch (processApiMode) {
        case 1: return TrimApiString(ws.ExeNameByToolhelp(processId));
        case 2: return CutAtNul(ws.ExeNameByPsapi(processId));
        default: return {};
    }
}

// The process-status interface wins when both are present.
int16_t DetectProcessApi(WindowSystem& ws) {
    if (ws.HasPsapi()) return 2;
    if (ws.HasToolhelp()) return 1;
    return 0;
}

}  // namespace orv

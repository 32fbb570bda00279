#pragma once
#include <array>
#include <string_view>

#include "tracking/window_entry.h"

namespace orv {

class App;
struct FixedWindowRules;

// Built-in exclusions: the shell's own windows by class, and the program's
// debug window and window controller by title. They always come first in
// their rows, always enabled, and are never written to the settings file.
inline constexpr std::array<std::string_view, 15> kBuiltInExclusionClasses = {
    "BaseBar", "Shell_TrayWnd", "tooltips_class32", "SysFader", "Progman",
    "Indicator", "Static", "ThunderRT6Main", "WorkerW", "FakeDesktopWClass",
    "IME", "TF_FloatingLangBar_WndTitle", "DimmedWindowClass", "DV2ControlHost", "FastUserTile",
};
inline constexpr std::array<std::string_view, 2> kBuiltInExclusionTitles = {
    "orvaneinternal",
    "Orvane ウィンドウコントローラ",
};

// The window takes part in screen moves, following, gathering and distribution.
bool IsMovableWindow(App& app, const WindowEntry& entry);
// The window is drawn on the map. Reads the live style, so a window that has
// gone since the snapshot is not drawn.
bool IsMapWindow(App& app, const WindowEntry& entry);
// The window belongs to another program and is not minimised.
bool IsShownForeignWindow(App& app, const WindowEntry& entry);
// Puts the built-in entries at the start of both exclusion rows; the user's
// entries follow from index 15 (classes) and 2 (titles) and are left alone.
void LoadBuiltInExclusions(FixedWindowRules& rules);

}  // namespace orv

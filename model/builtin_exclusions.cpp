#include "model/builtin_exclusions.h"

#include "model/rule_lists.h"

namespace orv {

namespace {

constexpr const char* kBuiltInClasses[kBuiltInFixedClass] = {
    "BaseBar",     "Shell_TrayWnd", "tooltips_class32", "SysFader",          "Progman",
    "Indicator",   "Static",        "ThunderRT6Main",   "WorkerW",           "FakeDesktopWClass",
    "IME",         "TF_FloatingLangBar_WndTitle",       "DimmedWindowClass", "DV2ControlHost",
    "FastUserTile",
};

constexpr const char* kBuiltInTitles[kBuiltInFixedName] = {
    "orvaneinternal",                  // the debug window
    "Orvane ウィンドウコントローラ",  // the window controller, in Japanese
    "Orvane Window Controller",       // and in English
};

// Classes of the shell of Windows 10 and 11 (as the window lists of a current
// desktop name them). The hosts stay top-level and "visible" while closed,
// only cloaked by the window manager, so neither visibility nor style tells
// them apart from a program's window.
constexpr std::string_view kShellClasses[] = {
    "Shell_TrayWnd",                        // the taskbar of the primary monitor
    "Shell_SecondaryTrayWnd",               // the taskbar of every other monitor
    "Progman",                              // the desktop
    "WorkerW",                              // the desktop's wallpaper and icon layers
    "Windows.UI.Core.CoreWindow",           // Start, search, notifications, quick settings, touch keyboard
                                            // (a store app's own one is a child of its frame)
    "MultitaskingViewFrame",                // task view and Alt+Tab (Windows 10)
    "XamlExplorerHostIslandWindow",         // task view, Alt+Tab and snap layouts (Windows 11)
    "ForegroundStaging",                    // the stage of a task switch
    "TaskListThumbnailWnd",                 // the taskbar's window previews
    "NotifyIconOverflowWindow",             // the hidden tray icons (Windows 10)
    "TopLevelWindowForOverflowXamlIsland",  // the hidden tray icons (Windows 11)
    "Shell_LightDismissOverlay",            // the overlay under the shell's flyouts
    "EdgeUiInputTopWndClass",               // the screen-edge input strips
    "EdgeUiInputWndClass",
    "ApplicationManager_ImmersiveShellWindow",  // the host of the shell's immersive parts
    "Shell_InputSwitchTopLevelWindow",      // the input language flyout
};

template <size_t N>
void Fill(RuleRow& row, const char* const (&texts)[N]) {
    for (size_t i = 0; i < N; ++i) row[i] = RuleEntry{texts[i], kTrue16, 0, 0};
}

}  // namespace

bool IsShellWindowClass(std::string_view className) {
    for (const std::string_view shell : kShellClasses)
        if (shell == className) return true;
    return false;
}

void SetBuiltInExclusions(FixedWindowRules& rules) {
    Fill(rules.ExclusionRules[FixedClass], kBuiltInClasses);
    Fill(rules.ExclusionRules[FixedName], kBuiltInTitles);
}

}  // namespace orv

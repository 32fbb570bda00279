#pragma once
// What the program reads from windows and screens, as a plain list of
// expectations. The sim tests run them now; the Win32 tests run the same list
// under Wine against windows the helper program (orvtest.exe) opens, so the
// sim and the real system are held to one account.

#include <cstdint>
#include <string>
#include <vector>

#include "model/window_entry.h"
#include "platform/window_system.h"

namespace orv::contract {

// The helper program whose windows the cases describe; ExeName must end with
// it (case-insensitively), as a full path or a bare name.
inline constexpr const char* kHelperExe = "orvtest.exe";

inline constexpr uint32_t kOverlapped = ws::kStyleCaption | 0x00080000 /*WS_SYSMENU*/ | ws::kStyleThickFrame |
                                        0x00020000 /*WS_MINIMIZEBOX*/ | 0x00010000 /*WS_MAXIMIZEBOX*/;
inline constexpr uint32_t kPopup = 0x80000000;  // WS_POPUP, no caption

struct SnapshotCase {
    const char* name;       // a word, usable in a test name or a command line
    const char* className;  // registered by the helper
    std::string title;      // as set on the window: may hold blanks and a NUL
    uint32_t style;         // as created, WS_VISIBLE included where visible
    uint32_t exStyle;
    bool owned;             // created with an owner window; GetParent names it only for a popup
    // Expected from TakeWindowSnapshot(..., includeHidden = 0).
    bool inSnapshot;
    std::string expectedTitle;
    uint16_t expectedFlags;
};

inline const std::vector<SnapshotCase>& SnapshotCases() {
    using namespace ws;
    static const std::vector<SnapshotCase> cases = {
        {"plain", "OrvCtPlain", "plain window", kOverlapped | kStyleVisible, 0, false, true, "plain window",
         FlagVisible | FlagAppWindow},
        {"maximized", "OrvCtMax", "max", kOverlapped | kStyleVisible | kStyleMaximize, 0, false, true, "max",
         FlagVisible | FlagMaximized | FlagAppWindow},
        {"minimized", "OrvCtMin", "min", kOverlapped | kStyleVisible | kStyleMinimize, 0, false, true, "min",
         FlagVisible | FlagMinimized | FlagAppWindow},
        {"topmost", "OrvCtTop", "top", kOverlapped | kStyleVisible, kExStyleTopmost, false, true, "top",
         FlagVisible | FlagTopmost | FlagAppWindow},
        // A tool window is never an application window, not even with APPWINDOW.
        {"toolapp", "OrvCtTool", "tool", kOverlapped | kStyleVisible, kExStyleToolWindow | kExStyleAppWindow, false,
         true, "tool", FlagVisible},
        {"popup", "OrvCtPopup", "popup", kPopup | kStyleVisible, 0, false, true, "popup", FlagVisible},
        {"popupapp", "OrvCtPopupApp", "popup app", kPopup | kStyleVisible, kExStyleAppWindow, false, true,
         "popup app", FlagVisible | FlagAppWindow},
        // GetParent of an owned overlapped window is 0, as for an unowned one.
        {"owned", "OrvCtOwned", "owned", kOverlapped | kStyleVisible, 0, true, true, "owned", FlagVisible | FlagAppWindow},
        {"ownedpopup", "OrvCtOwnedPopup", "owned popup", kPopup | kStyleCaption | kStyleVisible, 0, true, true,
         "owned popup", FlagVisible},
        {"ownedapp", "OrvCtOwnedApp", "owned app", kOverlapped | kStyleVisible, kExStyleAppWindow, true, true,
         "owned app", FlagVisible | FlagAppWindow},
        {"blanks", "OrvCtBlanks", "   padded title   ", kOverlapped | kStyleVisible, 0, false, true, "padded title",
         FlagVisible | FlagAppWindow},
        {"nul", "OrvCtNul", std::string("before\0after", 12), kOverlapped | kStyleVisible, 0, false, true, "before",
         FlagVisible | FlagAppWindow},
        // Hidden windows stay out, except minimised ones and mascot classes.
        {"hidden", "OrvCtHidden", "hidden", kOverlapped, 0, false, false, "", 0},
        {"hiddenmin", "OrvCtHiddenMin", "hidden min", kOverlapped | kStyleMinimize, 0, false, true, "hidden min",
         FlagMinimized | FlagAppWindow},
        {"mascot", "Tmainform", "mascot", kPopup, 0, false, true, "mascot", 0},
    };
    return cases;
}

// The screen the end-to-end display has: 1024 x 768 at 96 dots per inch, with
// Wine's shell keeping a 20-pixel bar at the bottom.
struct ScreenCase {
    Size screen{1024, 768};
    Rect workAreaPixels{0, 0, 1024, 748};
    // Expected from CheckScreenSize.
    Size expectedScreenSize{1024, 768};
    TwipsScale expectedTwipsPerPixel{15, 15};
    int32_t expectedWorkArea[4] = {0, 0, 15360, 11220};  // left, top, width, height in twips
};

inline constexpr ScreenCase kWineScreen{};

}  // namespace orv::contract

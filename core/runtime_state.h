#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/window_system.h"

namespace orv {

// Process-wide runtime values. Nothing here is saved. Pixels unless a field
// says twips.
struct RuntimeState {
    // View geometry (virtual-screen pixels).
    Point ViewPos;
    Point InitialViewPos;
    Point ViewOffset;

    // Screen metrics, measured by CheckScreenSize.
    Size ScreenSize{1024, 768};
    Point TwipsPerPixel{15, 15};
    struct {
        int32_t left = 0, top = 0, width = 0, height = 0;  // twips
    } WorkArea;
    Size FrameSize;
    Size DialogFrameSize;
    Size CaptionButtonSize;

    // Activity and re-entrancy.
    // Form1's load has run to its end (the first table is built by then).
    bool StartupDone = false;
    int16_t BusyDepth = 0;
    int16_t ScanActive = 0;
    int16_t ScreenMoveActive = 0;
    // Other programs' windows are moved by queueing the move to their owner,
    // which applies it when it next answers: until then a window's own
    // rectangle is stale. Kept per window until it is seen where it is going
    // or is gone (screen pixels).
    struct PendingMove {
        Rect from;                // where it was when the first move was queued
        std::vector<Rect> steps;  // where each queued move takes it, in order
        uint32_t queuedAtMs = 0;  // TickCount of the last one
    };
    std::map<WindowHandle, PendingMove> PendingMoves;
    // The view (virtual-screen pixels) last asked for while the table was
    // rebuilt, made once the rebuild ends.
    std::optional<Point> DeferredViewMove;
    // The window that move leaves where it is on the screen (0: none).
    WindowHandle DeferredCarriedWindow = 0;
    // The window the last view change carried along with it (0: none); the
    // keyboard stays with it once the keys are up.
    WindowHandle CarriedWindow = 0;

    // Foreground tracking.
    WindowHandle LastForeground = 0;
    WindowHandle LastActiveWindow = 0;
    int16_t LastActiveVisible = 0;
    WindowHandle TitleDragWindow = 0;
    int16_t TaskGroupState = 0;
    int16_t ForceFollow = 0;

    // Hotkey and title-bar icon.
    WindowHandle HotkeyTarget = 0;
    int16_t CaretShown = 0;
    int16_t CaretClicked = 0;
    int16_t MapAtCaret = 0;

    // Map state.
    int16_t MapVisible = 0;
    int16_t AutoHideCount = 0;
    int16_t FullMap = 0;
    Size NormalMapSize;  // twips
    int16_t FloatMap = 0;
    int16_t MapAnimating = 0;
    int16_t AnimationAbort = 0;
    struct {
        int32_t width = 0, height = 0;
        int16_t inProgress = 0;
    } MapShowState;
    int16_t LayeredSupported = 0;
    int32_t SelectedWindowIndex = -1;  // -1: none
    int32_t HoverWindowIndex = -1;
    int16_t MapGrabActive = 0;
    int16_t MapWindowDragging = 0;
    int16_t MapScanHold = 0;

    // The settings file could not be read or moved aside: it is left as it
    // is, and no save writes over it.
    bool SettingsFileKept = false;

    // Other shared values.
    std::string OSType;
    std::string DebugLogText;
    int16_t MoveUnit = 8;
    int16_t PullUnits = 2;
    int16_t MapIconSize = 15;
    int16_t ProcessApiMode = 0;

    // Kept by the icon window.
    int16_t IconDragging = 0;
    int32_t DragAnchorX = 0, DragAnchorY = 0;  // twips
    float KeyRepeatDelay = 0;
    std::array<int16_t, 9> ActionKeyDown{};
    // View movement (pixels) of direction keys read while busy, made by the
    // next tick: the key may be up again before then.
    Point PendingKeyMove{};
    // The window that move carries along (0: none).
    WindowHandle PendingKeyCarry = 0;
    // The view moved by keys since the hotkey modifiers went down: once they
    // are released, the keyboard goes to the page now in sight.
    bool KeyMoveFocusPending = false;
    // The system-wide hotkeys held by the program; hotkey id i + 1 is entry i.
    struct HotkeyChord {
        int modifiers;  // Shift 1, Ctrl 2, Alt 4, Win 8
        int keyCode;
        friend bool operator==(const HotkeyChord&, const HotkeyChord&) = default;
    };
    std::vector<HotkeyChord> RegisteredHotkeys;
};

}  // namespace orv

namespace orv {

// Values the poll tick keeps from one tick to the next for itself.
struct TickState {
    float WarmupSeconds = 0;
    int16_t ScanTimer = 0;  // milliseconds
    int16_t FocusColourShown = 0;
    bool OwnWindowSeen = false;
    // An activation is waiting for a rebuild to end (see WaitForRunningScan).
    bool WaitingForScan = false;
};

}  // namespace orv

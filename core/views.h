#pragma once
// What the logic may ask of the program's own windows. The logic (input/,
// vscreen/) sees only these; the windows behind them (map/, ui/) implement
// them, and the shell binds one of each when it makes the forms.
#include <cstdint>

#include "platform/geometry.h"
#include "platform/toolkit.h"
#include "platform/window_system.h"

namespace orv {

// Where one of the program's windows is. The corner is in screen twips; the
// size both in the window's own twips and as the screen counts them (the
// two differ on a monitor of another DPI).
struct FormPlace {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
};

inline FormPlace PlaceOf(const ui::Form& form) {
    return {form.Left(), form.Top(), form.Width(), form.Height(), form.ScreenWidth(), form.ScreenHeight()};
}

// The map window.
class MapView {
public:
    virtual ~MapView() = default;
    // 0 until the window is first loaded.
    virtual WindowHandle Handle() const = 0;
    virtual FormPlace Place() const = 0;
    // Makes the native window without showing it.
    virtual void Load() = 0;
    virtual void Redraw() = 0;
    // Redraws right after windows were moved: those whose moves are still
    // queued are drawn where they are going, without asking each again.
    virtual void RedrawAfterMove() = 0;
    // Redraws when something it shows changed since it was last drawn; true when it drew.
    virtual bool RedrawIfChanged() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Hidden without its animation.
    virtual void HideAtOnce() = 0;
    // Into full-screen mode and back.
    virtual void ToggleFull() = 0;
    // Its picture in the proportions of the pages, within the work area's
    // height; nothing in full-screen mode.
    virtual void FitToPages() = 0;
    // Beside its anchor (the icon window, or the stored place).
    virtual void PlaceBesideAnchor() = 0;
    // Beside the title-bar icon, and attached there.
    virtual void PlaceAtCaret() = 0;
    // Back beside its anchor, no longer attached to the title-bar icon.
    virtual void ReturnFromCaret() = 0;
    // Its auto show and hide counts its ticks afresh.
    virtual void RestartAutoHide() = 0;
    // One more tick of the auto show or hide: true once `ticks` have passed.
    virtual bool AutoHideTick(int16_t ticks) = 0;
    // It counts as shown, whatever a show further up the call chain left.
    virtual void MarkShown() = 0;
    // Its corner to left, top (screen twips), kept inside the screen.
    virtual void MoveTo(int32_t left, int32_t top) = 0;
    // The view as its scroll bars show it (virtual-screen pixels).
    virtual Point ScrollPosition() const = 0;
};

// The icon window: the tile the user sees, the window that takes the
// keyboard in a hand-over, the owner of the system-wide hotkeys, the poll
// and the key watch.
class IconWindowView {
public:
    virtual ~IconWindowView() = default;
    virtual WindowHandle Handle() const = 0;
    // The tile inside it, which holds the keyboard focus.
    virtual WindowHandle TileHandle() const = 0;
    virtual bool Visible() const = 0;
    virtual FormPlace Place() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Moves it sideways only (screen twips).
    virtual void SetLeft(int32_t left) = 0;
    // Moves it, keeping its size (screen twips).
    virtual void MoveTo(int32_t left, int32_t top) = 0;
    // Sizes it so that its inside is width x height twips.
    virtual void SetInsideSize(int32_t width, int32_t height) = 0;
    // Brings it back within reach of the desktop, the map following.
    virtual void KeepInReach() = 0;
    // The tile's colour says whether the program has (or is about to get) the keyboard.
    virtual void ShowKeyboardOwned(bool owned) = 0;
    // The keyboard focus to the tile.
    virtual void FocusTile() = 0;
    // The system-wide hotkey `id` (from 1); false when the system refused it.
    virtual bool RegisterHotkey(int id, int modifiers, int keyCode) = 0;
    virtual void UnregisterHotkey(int id) = 0;
    // The watch over keys held after a hotkey (a fast timer of its own).
    virtual void SetKeyWatch(bool on) = 0;
    virtual bool KeyWatchOn() const = 0;
    // The poll: its interval (milliseconds), and on or off.
    virtual uint32_t PollIntervalMs() const = 0;
    virtual void SetPolling(bool on) = 0;
    // The system menu at the pointer; returns when it is closed.
    virtual void OpenMenu() = 0;
};

// The title-bar icon on the foreground window's title bar.
class CaretView {
public:
    virtual ~CaretView() = default;
    virtual WindowHandle Handle() const = 0;
    virtual FormPlace Place() const = 0;
    // Hidden, and counted so.
    virtual void Hide() = 0;
    // A click on it no longer keeps it: another window came to the front.
    virtual void ForgetClick() = 0;
    // Its size and its picture's (twips).
    virtual void SetSize(int32_t width, int32_t height) = 0;
    // The poll's step for the window now in the foreground: shows, moves or hides it.
    virtual void FollowForeground(WindowHandle foreground) = 0;
};

// The debug window.
class DebugView {
public:
    virtual ~DebugView() = default;
    // Shows it (not modal) with the log as it is now.
    virtual void Show() = 0;
};

}  // namespace orv

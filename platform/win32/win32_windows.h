#pragma once
// What the toolkit keeps per native window (private to platform/win32).
#include "platform/win32/win32_api.h"

#include <map>
#include <memory>
#include <vector>

#include "platform/toolkit.h"
#include "platform/win32/win32_handles.h"

namespace orv::win32 {

class Win32Toolkit;

struct ControlWindow {
    Win32Toolkit* kit = nullptr;
    ui::Control* control = nullptr;
    HWND hwnd = nullptr;
    WNDPROC baseProc = nullptr;  // the class's own procedure of a subclassed control
    bool settingText = false;    // our own SetWindowText: its EN_CHANGE is no user edit
    bool tracking = false;       // a scroll bar's thumb is being dragged
    bool clickArmed = false;     // a picture box saw the left button go down
    bool afterDoubleClick = false;
    UniqueBrush backBrush{};     // a label's own face colour
    COLORREF backBrushColor = 0;
    UniqueFont ownFont{};        // a font of the control's own, freed with it
    ControlWindow() = default;
    ControlWindow(Win32Toolkit* k, ui::Control* c, HWND h) : kit(k), control(c), hwnd(h) {}
    ControlWindow(const ControlWindow&) = delete;
    ControlWindow& operator=(const ControlWindow&) = delete;
};

// The form's native window owns what the toolkit keeps for its controls:
// they go together, whatever became of the control models.
struct FormWindow {
    Win32Toolkit* kit = nullptr;
    ui::Form* form = nullptr;
    HWND hwnd = nullptr;
    UniqueIcon icon;
    UniqueFont font;  // the controls' font at the form's DPI; empty: the system's
    std::vector<std::unique_ptr<ControlWindow>> controls;
    // The same controls by native handle. A message naming a control by its
    // handle (WM_COMMAND, WM_HSCROLL, WM_CTLCOLORSTATIC) may come from any
    // program with any handle: only a child found here is one of ours.
    std::map<HWND, ControlWindow*> controlsByHandle;
    ControlWindow* OwnControl(HWND child) const {
        const auto it = controlsByHandle.find(child);
        return it == controlsByHandle.end() ? nullptr : it->second;
    }
    std::map<UINT_PTR, ui::Timer*> timers;  // running timers by SetTimer id
    bool updating = false;                  // the toolkit itself is showing or hiding the window
    // While the form runs modally: the windows it disabled and where the
    // keyboard was, given back before it hides so the opener is activated.
    std::vector<HWND> modalDisabled;
    HWND modalFocus = nullptr;
};

inline FormWindow* FormWindowOf(HWND hwnd) {
    return reinterpret_cast<FormWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}
// Only for a window the caller knows is one of our controls (its own
// subclass procedure): the user data of any other window may be anything.
inline ControlWindow* ControlWindowOf(HWND hwnd) {
    return reinterpret_cast<ControlWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

// The shift bits of the form toolkits (1 Shift, 2 Ctrl, 4 Alt), as held now.
int ShiftState();

// Native children of a form: creation, mirroring of the model, notifications.
std::unique_ptr<ControlWindow> CreateControlWindow(Win32Toolkit& kit, FormWindow& fw, ui::Control& control, int id);
void SyncControl(Win32Toolkit& kit, ControlWindow& cw, ui::Prop prop);
void SyncControlAll(Win32Toolkit& kit, ControlWindow& cw);
// The form came onto a monitor of another DPI: the control's font and place again.
void ControlDpiChanged(Win32Toolkit& kit, FormWindow& fw, ControlWindow& cw);
// WM_COMMAND from a child; the handlers it raises may unload the form.
void ControlCommand(ControlWindow& cw, int code);
// WM_HSCROLL / WM_VSCROLL from a scroll bar control.
void ControlScroll(ControlWindow& cw, int code);
// WM_CTLCOLORSTATIC for a child; nullptr leaves it to the system.
HBRUSH ControlColor(ControlWindow& cw, HDC dc);
void RegisterPictureClass(HINSTANCE instance);

}  // namespace orv::win32

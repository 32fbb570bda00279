#pragma once
#include <cstdint>

#include "platform/geometry.h"
#include "platform/window_system.h"

namespace orv {

class App;

enum class Redraw { No, Yes };
enum class ThickFrame { Remove, Add };

// The small window operations every part uses. Results are not checked: a
// window that has gone makes the call fail and the next table rebuild drops
// it. Redraw::No moves or sizes without redrawing (SWP_NOREDRAW).
//
// None of them waits for a window that has stopped answering: its changes are
// queued by the system (SWP_ASYNCWINDOWPOS) and the position it is going to
// have is remembered, so the next move starts from there (ReadWindowRect).

// x, y in screen pixels.
void MoveWindowTo(App& app, WindowHandle window, int32_t x, int32_t y, Redraw redraw);
// x, y in virtual-screen pixels.
void MoveWindowToVirtual(App& app, WindowHandle window, int32_t x, int32_t y, Redraw redraw);
void ResizeWindow(App& app, WindowHandle window, int32_t width, int32_t height, Redraw redraw);
// The same operation as ResizeWindow; the map's show and hide animation uses it.
void SizeWindow(App& app, WindowHandle window, int32_t width, int32_t height, Redraw redraw);
void HideWindow(App& app, WindowHandle window);
void ShowAndActivate(App& app, WindowHandle window);
void ShowNoActivate(App& app, WindowHandle window);
void SetTopmost(App& app, WindowHandle window);
void ClearTopmost(App& app, WindowHandle window);
// Clears or sets WS_THICKFRAME. No frame-change notification is sent.
void SetThickFrame(App& app, WindowHandle window, ThickFrame frame);
void ForceForeground(App& app, WindowHandle window);
// Repaints the whole physical screen, frames included.
void RepaintScreen(App& app);

// The rectangle of a window in screen pixels: for a window that has stopped
// answering, the one its queued changes will give it. False (and a zero
// rectangle) when the window has gone.
bool ReadWindowRect(App& app, WindowHandle window, Rect& rect);

}  // namespace orv

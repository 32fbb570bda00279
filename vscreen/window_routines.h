#pragma once
#include <cstdint>

#include "platform/window_system.h"

namespace orv {

class App;

// x, y in screen pixels.
void MoveWindowTo(App& app, WindowHandle window, int32_t x, int32_t y, int redraw);
// x, y in virtual-screen pixels.
void MoveWindowToVirtual(App& app, WindowHandle window, int32_t x, int32_t y, int redraw);
void ResizeWindow(App& app, WindowHandle window, int32_t width, int32_t height, int redraw);
void SizeWindow(App& app, WindowHandle window, int32_t width, int32_t height, int redraw);
void HideWindow(App& app, WindowHandle window);
void ShowAndActivate(App& app, WindowHandle window);
void ShowNoActivate(App& app, WindowHandle window);
void SetTopmost(App& app, WindowHandle window);
void ClearTopmost(App& app, WindowHandle window);
void SetThickFrame(App& app, WindowHandle window, int remove);
void ForceForeground(App& app, WindowHandle window);
void RepaintScreen(App& app);

}  // namespace orv

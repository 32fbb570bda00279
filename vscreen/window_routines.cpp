#include "vscreen/window_routines.h"

#include "core/app.h"

namespace orv {

void MoveWindowTo(App&, WindowHandle, int32_t, int32_t, int) {}
void MoveWindowToVirtual(App&, WindowHandle, int32_t, int32_t, int) {}
void ResizeWindow(App&, WindowHandle, int32_t, int32_t, int) {}
void SizeWindow(App&, WindowHandle, int32_t, int32_t, int) {}
void HideWindow(App&, WindowHandle) {}
void ShowAndActivate(App&, WindowHandle) {}
void ShowNoActivate(App&, WindowHandle) {}
void SetTopmost(App&, WindowHandle) {}
void ClearTopmost(App&, WindowHandle) {}
void SetThickFrame(App&, WindowHandle, int) {}
void ForceForeground(App&, WindowHandle) {}
void RepaintScreen(App&) {}

}  // namespace orv

#pragma once
// The desktop window manager's window attributes (dwmapi.dll): whether the
// system cloaks a window, and the frame it draws. Where the library or the
// call is missing (Wine has the library, but answers no attribute), callers
// fall back as the system before the window manager did.
#include "platform/win32/win32_api.h"

#include "platform/win32/win32_system_library.h"

namespace orv::win32 {

using DwmGetWindowAttributeFn = HRESULT(WINAPI*)(HWND window, DWORD attribute, void* value, DWORD size);

// dwmapi.dll from the system folder, loaded once and kept for the object's life.
class DwmApi {
public:
    DwmApi();
    // DwmGetWindowAttribute; null when the system has no window manager.
    DwmGetWindowAttributeFn GetWindowAttribute() const { return getWindowAttribute_; }

private:
    UniqueModule module_;
    DwmGetWindowAttributeFn getWindowAttribute_ = nullptr;
};

}  // namespace orv::win32

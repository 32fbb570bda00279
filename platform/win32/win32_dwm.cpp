#include "platform/win32/win32_dwm.h"

namespace orv::win32 {

DwmApi::DwmApi() : module_(LoadSystemLibrary(L"dwmapi.dll")) {
    if (!module_) return;
    getWindowAttribute_ = reinterpret_cast<DwmGetWindowAttributeFn>(
        reinterpret_cast<void (*)()>(GetProcAddress(module_.Get(), "DwmGetWindowAttribute")));
}

}  // namespace orv::win32

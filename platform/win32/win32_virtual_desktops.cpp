#include "platform/win32/win32_virtual_desktops.h"

#include "platform/win32/win32_api.h"
#include <objbase.h>
#include <shobjidl.h>

#include "platform/win32/win32_convert.h"

namespace orv::win32 {

namespace {

// From the shell's documentation of IVirtualDesktopManager (shobjidl_core.h).
constexpr GUID kClsidVirtualDesktopManager = {0xaa509086, 0x5ca9, 0x4c25, {0x8f, 0x95, 0x58, 0x9d, 0x3c, 0x07, 0xb4, 0x8a}};
constexpr GUID kIidVirtualDesktopManager = {0xa5cd92ff, 0x29be, 0x454c, {0x8d, 0x04, 0xd8, 0x28, 0x79, 0xfb, 0x3f, 0x1b}};

// A first object, and one more after the shell restarted under it.
constexpr int kConnectTries = 2;

}  // namespace

VirtualDesktops::~VirtualDesktops() {
    Disconnect();
    if (comStarted_) CoUninitialize();
}

bool VirtualDesktops::Connect() {
    if (manager_) return true;
    if (connectTries_ >= kConnectTries) return false;
    ++connectTries_;
    if (connectTries_ == 1) {
        // The program's thread runs windows: a single-threaded apartment. A
        // thread already in another apartment can still make the object.
        const HRESULT started = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        comStarted_ = SUCCEEDED(started);
    }
    void* made = nullptr;
    if (FAILED(CoCreateInstance(kClsidVirtualDesktopManager, nullptr, CLSCTX_ALL, kIidVirtualDesktopManager, &made)) || !made)
        return false;
    manager_ = static_cast<IVirtualDesktopManager*>(made);
    return true;
}

void VirtualDesktops::Disconnect() {
    if (manager_) manager_->Release();
    manager_ = nullptr;
}

bool VirtualDesktops::IsOnCurrentDesktop(WindowHandle window) {
    if (!Connect()) return true;
    BOOL onCurrent = TRUE;
    const HRESULT result = manager_->IsWindowOnCurrentVirtualDesktop(ToHwnd(window), &onCurrent);
    if (SUCCEEDED(result)) return onCurrent != FALSE;
    // A window that has gone fails with an argument error; a shell that
    // restarted leaves the object cut off from it, and a fresh one is made.
    if (result == RPC_E_DISCONNECTED || result == HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE)) Disconnect();
    return true;
}

}  // namespace orv::win32

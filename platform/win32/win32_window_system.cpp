#include "platform/win32/win32_window_system.h"

#include "platform/win32/win32_icon.h"

#include "platform/win32/win32_api.h"
#include <dwmapi.h>

#include "platform/win32/win32_convert.h"
#include "platform/win32/win32_handles.h"
#include "platform/win32/win32_icon.h"

namespace orv::win32 {

namespace {

using SetLayeredWindowAttributesFn = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);
using IsHungAppWindowFn = BOOL(WINAPI*)(HWND);
using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOW*);

template <typename Fn>
Fn As(void* p) {
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(p));
}

void* Lookup(const wchar_t* module, const char* name) {
    const HMODULE m = GetModuleHandleW(module);
    return m ? reinterpret_cast<void*>(GetProcAddress(m, name)) : nullptr;
}

// The system's buffers are 255 characters: at most 254 and the terminator.
constexpr int kTextBuffer = 255;

}  // namespace

Win32WindowSystem::Win32WindowSystem()
    : setLayeredAttributes_(Lookup(L"user32.dll", "SetLayeredWindowAttributes")),
      isHungAppWindow_(Lookup(L"user32.dll", "IsHungAppWindow")),
      getDpiForWindow_(Lookup(L"user32.dll", "GetDpiForWindow")) {}

WindowHandle Win32WindowSystem::GetTopWindow() { return ToHandle(::GetTopWindow(nullptr)); }

WindowHandle Win32WindowSystem::GetNextWindow(WindowHandle window) {
    return ToHandle(::GetWindow(ToHwnd(window), GW_HWNDNEXT));
}

std::vector<WindowHandle> Win32WindowSystem::TopLevelWindows() {
    std::vector<WindowHandle> windows;
    ::EnumWindows(
        [](HWND hwnd, LPARAM list) -> BOOL {
            reinterpret_cast<std::vector<WindowHandle>*>(list)->push_back(ToHandle(hwnd));
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

std::string Win32WindowSystem::GetClassName(WindowHandle window) {
    wchar_t buffer[kTextBuffer];
    const int n = ::GetClassNameW(ToHwnd(window), buffer, kTextBuffer);
    return n > 0 ? Narrow(buffer, static_cast<size_t>(n)) : std::string();
}

// InternalGetWindowText reads the text the window manager stores for the
// window and sends no message, so a hung window of another program cannot
// block the caller (GetWindowText would wait on it for its WM_GETTEXT).
std::string Win32WindowSystem::GetWindowText(WindowHandle window) {
    wchar_t buffer[kTextBuffer];
    const int n = ::InternalGetWindowText(ToHwnd(window), buffer, kTextBuffer);
    return n > 0 ? Narrow(buffer, static_cast<size_t>(n)) : std::string();
}

uint32_t Win32WindowSystem::GetStyle(WindowHandle window) {
    return static_cast<uint32_t>(::GetWindowLongW(ToHwnd(window), GWL_STYLE));
}

uint32_t Win32WindowSystem::GetExStyle(WindowHandle window) {
    return static_cast<uint32_t>(::GetWindowLongW(ToHwnd(window), GWL_EXSTYLE));
}

void Win32WindowSystem::SetStyle(WindowHandle window, uint32_t style) {
    ::SetWindowLongW(ToHwnd(window), GWL_STYLE, static_cast<LONG>(style));
}

namespace {

struct StyleWrite {
    HWND hwnd;
    LONG style;
};

DWORD WINAPI WriteStyle(void* param) {
    const StyleWrite* write = static_cast<StyleWrite*>(param);
    ::SetWindowLongW(write->hwnd, GWL_STYLE, write->style);
    delete write;
    return 0;
}

}  // namespace

// SetWindowLong sends WM_STYLECHANGING and WM_STYLECHANGED to the window and
// waits for both; there is no queued form. A short thread of its own makes
// the write and waits instead, as long as the owner takes; it holds nothing
// of the program's, and ends with the write or with the process.
void Win32WindowSystem::SetStyleNoWait(WindowHandle window, uint32_t style) {
    auto* write = new StyleWrite{ToHwnd(window), static_cast<LONG>(style)};
    const UniqueKernelHandle thread(
        ::CreateThread(nullptr, 64 * 1024, WriteStyle, write, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr));
    if (!thread) delete write;
}

WindowHandle Win32WindowSystem::GetParent(WindowHandle window) { return ToHandle(::GetParent(ToHwnd(window))); }
bool Win32WindowSystem::IsWindow(WindowHandle window) { return window != 0 && ::IsWindow(ToHwnd(window)); }
bool Win32WindowSystem::IsWindowVisible(WindowHandle window) { return ::IsWindowVisible(ToHwnd(window)); }

bool Win32WindowSystem::GetWindowRect(WindowHandle window, Rect& rect) {
    RECT r;
    if (!::GetWindowRect(ToHwnd(window), &r)) {
        rect = {};
        return false;
    }
    rect = ToRect(r);
    return true;
}

uint32_t Win32WindowSystem::GetWindowProcessId(WindowHandle window) {
    DWORD pid = 0;
    ::GetWindowThreadProcessId(ToHwnd(window), &pid);
    return pid;
}

uint32_t Win32WindowSystem::GetWindowThreadId(WindowHandle window) {
    return ::GetWindowThreadProcessId(ToHwnd(window), nullptr);
}

WindowHandle Win32WindowSystem::GetDesktopWindow() { return ToHandle(::GetDesktopWindow()); }
WindowHandle Win32WindowSystem::GetForegroundWindow() { return ToHandle(::GetForegroundWindow()); }

WindowHandle Win32WindowSystem::FindWindow(const std::string& className, const std::string& title) {
    const std::wstring c = Widen(className), t = Widen(title);
    return ToHandle(::FindWindowW(className.empty() ? nullptr : c.c_str(), title.empty() ? nullptr : t.c_str()));
}

uintptr_t Win32WindowSystem::GetClassIcon(WindowHandle window) {
    return static_cast<uintptr_t>(::GetClassLongPtrW(ToHwnd(window), GCLP_HICON));
}

uintptr_t Win32WindowSystem::GetClassSmallIcon(WindowHandle window) {
    return static_cast<uintptr_t>(::GetClassLongPtrW(ToHwnd(window), GCLP_HICONSM));
}

// Another program's window answers WM_GETICON on its own thread: asked
// with a deadline, and not at all once the system calls it hung.
uintptr_t Win32WindowSystem::GetWindowSmallIcon(WindowHandle window, uint32_t timeoutMs) {
    for (const WPARAM which : {static_cast<WPARAM>(ICON_SMALL2), static_cast<WPARAM>(ICON_SMALL)}) {
        DWORD_PTR icon = 0;
        if (::SendMessageTimeoutW(ToHwnd(window), WM_GETICON, which, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, timeoutMs,
                                  &icon) == 0)
            return 0;
        if (icon != 0) return static_cast<uintptr_t>(icon);
    }
    return 0;
}

bool Win32WindowSystem::ExecutableIcon(uint32_t processId, int32_t size, Image& out) {
    const UniqueKernelHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    if (!process) return false;
    wchar_t path[MAX_PATH * 2];
    DWORD length = MAX_PATH * 2;
    if (!::QueryFullProcessImageNameW(process.Get(), 0, path, &length) || length == 0) return false;
    HICON smallIcon = nullptr;
    if (::ExtractIconExW(path, 0, nullptr, &smallIcon, 1) == 0 || smallIcon == nullptr) return false;
    const UniqueIcon icon(smallIcon);
    return RasteriseIconHandle(icon.Get(), size, out);
}

WindowHandle Win32WindowSystem::GetOwner(WindowHandle window) {
    return ToHandle(reinterpret_cast<HWND>(::GetWindowLongPtrW(ToHwnd(window), GWLP_HWNDPARENT)));
}

bool Win32WindowSystem::RasteriseIcon(uintptr_t icon, int32_t size, Image& out) {
    return RasteriseIconHandle(reinterpret_cast<HICON>(icon), size, out);
}

bool Win32WindowSystem::IconPixels(uintptr_t icon, Color background, Image& picture) {
    return IconToImage(reinterpret_cast<HICON>(icon), background, picture);
}

bool Win32WindowSystem::IsWindowCloaked(WindowHandle window) {
    const DwmGetWindowAttributeFn get = dwm_.GetWindowAttribute();
    if (!get) return false;
    DWORD cloaked = 0;
    return SUCCEEDED(get(ToHwnd(window), DWMWA_CLOAKED, &cloaked, sizeof cloaked)) && cloaked != 0;
}

bool Win32WindowSystem::GetVisibleFrame(WindowHandle window, Rect& frame) {
    const DwmGetWindowAttributeFn get = dwm_.GetWindowAttribute();
    RECT r{};
    if (!get || FAILED(get(ToHwnd(window), DWMWA_EXTENDED_FRAME_BOUNDS, &r, sizeof r))) return false;
    frame = {r.left, r.top, r.right, r.bottom};
    return true;
}

uint32_t Win32WindowSystem::GetWindowDpi(WindowHandle window) {
    return getDpiForWindow_ ? As<GetDpiForWindowFn>(getDpiForWindow_)(ToHwnd(window)) : 0;
}

bool Win32WindowSystem::IsHungAppWindow(WindowHandle window) {
    if (isHungAppWindow_) return As<IsHungAppWindowFn>(isHungAppWindow_)(ToHwnd(window));
    // Without the call, ask the window with a short deadline instead.
    DWORD_PTR result = 0;
    return ::SendMessageTimeoutW(ToHwnd(window), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 200, &result) == 0;
}

bool Win32WindowSystem::AnswersWithin(WindowHandle window, uint32_t timeoutMs) {
    DWORD_PTR result = 0;
    return ::SendMessageTimeoutW(ToHwnd(window), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, timeoutMs, &result) != 0;
}

bool Win32WindowSystem::SetWindowPos(WindowHandle window, WindowHandle insertAfter, int32_t x, int32_t y, int32_t cx,
                                     int32_t cy, uint32_t flags) {
    return ::SetWindowPos(ToHwnd(window), ToHwnd(insertAfter), x, y, cx, cy, flags);
}

// ShowWindow's own result is the previous visibility, not success; a window
// that has gone is the failure the logic can act on.
bool Win32WindowSystem::ShowWindow(WindowHandle window, int command) {
    const HWND hwnd = ToHwnd(window);
    if (!::IsWindow(hwnd)) return false;
    ::ShowWindow(hwnd, command);
    return true;
}

bool Win32WindowSystem::ShowWindowAsync(WindowHandle window, int command) {
    return ::ShowWindowAsync(ToHwnd(window), command);
}

bool Win32WindowSystem::SetForegroundWindow(WindowHandle window) { return ::SetForegroundWindow(ToHwnd(window)); }
bool Win32WindowSystem::BringWindowToTop(WindowHandle window) { return ::BringWindowToTop(ToHwnd(window)); }

bool Win32WindowSystem::AttachThreadInput(uint32_t fromThread, uint32_t toThread, bool attach) {
    return ::AttachThreadInput(fromThread, toThread, attach);
}

uint32_t Win32WindowSystem::GetCurrentThreadId() { return ::GetCurrentThreadId(); }
uint32_t Win32WindowSystem::GetCurrentProcessId() { return ::GetCurrentProcessId(); }
bool Win32WindowSystem::MinimizeWindow(WindowHandle window) { return ::CloseWindow(ToHwnd(window)); }
bool Win32WindowSystem::PostClose(WindowHandle window) { return ::PostMessageW(ToHwnd(window), WM_CLOSE, 0, 0); }
bool Win32WindowSystem::PostNull(WindowHandle window) { return ::PostMessageW(ToHwnd(window), WM_NULL, 0, 0); }

bool Win32WindowSystem::PostSysCommand(WindowHandle window, uint32_t command) {
    return ::PostMessageW(ToHwnd(window), WM_SYSCOMMAND, command, 0);
}

void Win32WindowSystem::InvalidateScreenRect(const Rect& rect) {
    const RECT r = ToRECT(rect);
    ::InvalidateRect(nullptr, &r, TRUE);
}

void Win32WindowSystem::RedrawAllWindows() {
    ::RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

// Without RDW_UPDATENOW or RDW_ERASENOW nothing is painted here: the window's
// owner paints when it next reads its messages, so a busy owner holds no one.
void Win32WindowSystem::RedrawWindow(WindowHandle window) {
    ::RedrawWindow(ToHwnd(window), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

bool Win32WindowSystem::HasUnpaintedArea(WindowHandle window) {
    return ::GetUpdateRect(ToHwnd(window), nullptr, FALSE) != FALSE;
}

void Win32WindowSystem::RedrawDesktop(const std::vector<Rect>& areas) {
    if (areas.empty()) return;
    const UniqueRegion region(::CreateRectRgn(0, 0, 0, 0));
    if (!region) return;
    for (const Rect& a : areas) {
        const UniqueRegion part(::CreateRectRgn(a.left, a.top, a.right, a.bottom));
        if (part) ::CombineRgn(region.Get(), region.Get(), part.Get(), RGN_OR);
    }
    // The desktop's client coordinates are screen coordinates.
    ::RedrawWindow(::GetDesktopWindow(), nullptr, region.Get(), RDW_INVALIDATE | RDW_ERASE | RDW_NOCHILDREN);
}

// The program polls from a timer, mostly while another program has the
// keyboard. A thread's own key state changes only as the thread reads key
// messages, so it goes stale; under Wine it even reads as released right after
// the foreground hand-over, while the user still holds the keys. The held bit
// therefore comes from the live state (buttons as the user has them swapped),
// the toggle bit from the thread's.
int16_t Win32WindowSystem::GetKeyState(int virtualKey) {
    int physical = virtualKey;
    if ((virtualKey == VK_LBUTTON || virtualKey == VK_RBUTTON) && ::GetSystemMetrics(SM_SWAPBUTTON))
        physical = virtualKey == VK_LBUTTON ? VK_RBUTTON : VK_LBUTTON;
    const bool held = ::GetAsyncKeyState(physical) < 0;
    return static_cast<int16_t>((held ? 0x8000 : 0) | (::GetKeyState(virtualKey) & 1));
}

// A layout has AltGr when some character of it is typed with Ctrl+Alt: then
// the system turns the right Alt into Ctrl+Alt and reports a left Ctrl with
// it. There is no public flag for this, so the layout's own key table is
// asked (VkKeyScanEx, shift state bits 2 = Ctrl, 4 = Alt), once per layout.
bool Win32WindowSystem::LayoutHasAltGr(void* layout) {
    auto it = altGrLayouts_.find(layout);
    if (it != altGrLayouts_.end()) return it->second;
    bool has = false;
    for (wchar_t ch = 0x21; ch < 0x17F && !has; ++ch) {
        const SHORT scan = ::VkKeyScanExW(ch, static_cast<HKL>(layout));
        if (scan == -1) continue;
        const int shift = (scan >> 8) & 0xFF;
        has = (shift & 6) == 6;
    }
    altGrLayouts_[layout] = has;
    return has;
}

bool Win32WindowSystem::IsAltGrHeld() {
    if (GetKeyState(VK_RMENU) >= 0 || GetKeyState(VK_LCONTROL) >= 0) return false;
    // The layout that matters is the one of the window the user types into.
    const DWORD thread = ::GetWindowThreadProcessId(::GetForegroundWindow(), nullptr);
    return LayoutHasAltGr(::GetKeyboardLayout(thread));
}

Point Win32WindowSystem::GetCursorPos() {
    POINT p{};
    if (!::GetCursorPos(&p)) return {};
    return ToPoint(p);
}

uint32_t Win32WindowSystem::GetDoubleClickTime() { return ::GetDoubleClickTime(); }
int32_t Win32WindowSystem::GetSystemMetrics(int index) { return ::GetSystemMetrics(index); }

Size Win32WindowSystem::GetScreenDpi() {
    const WindowDc dc(nullptr);
    if (!dc) return {96, 96};
    const Size dpi{::GetDeviceCaps(dc.Get(), LOGPIXELSX), ::GetDeviceCaps(dc.Get(), LOGPIXELSY)};
    return dpi.w > 0 && dpi.h > 0 ? dpi : Size{96, 96};
}

uint64_t Win32WindowSystem::SystemTimeNow() {
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    return (static_cast<uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
}

// GetVersionEx reports what the manifest declares, not the system; the
// runtime library's call reports the system itself.
OsVersion Win32WindowSystem::GetVersion() {
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
    if (void* rtl = Lookup(L"ntdll.dll", "RtlGetVersion"); rtl && As<RtlGetVersionFn>(rtl)(&info) == 0)
        return {info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion};
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (::GetVersionExW(&info)) return {info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion};
#pragma GCC diagnostic pop
    return {};
}

bool Win32WindowSystem::HasLayeredWindows() { return setLayeredAttributes_ != nullptr; }

bool Win32WindowSystem::SetLayeredAlpha(WindowHandle window, uint8_t alpha) {
    if (!setLayeredAttributes_) return false;
    const HWND hwnd = ToHwnd(window);
    const LONG ex = ::GetWindowLongW(hwnd, GWL_EXSTYLE);
    if (!(ex & WS_EX_LAYERED)) {
        // The previous value is the result, and may itself be 0.
        ::SetLastError(0);
        if (::SetWindowLongW(hwnd, GWL_EXSTYLE, ex | WS_EX_LAYERED) == 0 && ::GetLastError() != 0) return false;
    }
    return As<SetLayeredWindowAttributesFn>(setLayeredAttributes_)(hwnd, 0, alpha, LWA_ALPHA);
}

uint32_t Win32WindowSystem::AnsiCodePage() { return ::GetACP(); }
std::string Win32WindowSystem::Utf8ToAnsi(const std::string& utf8) { return WideToAnsi(Widen(utf8)); }
std::string Win32WindowSystem::AnsiToUtf8(const std::string& ansi) { return Narrow(AnsiToWide(ansi)); }

int Win32WindowSystem::AnsiCharWidth(char32_t ch) {
    const std::wstring w = CodePointToWide(ch);
    const int n = ::WideCharToMultiByte(CP_ACP, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    return n > 0 ? n : 1;
}

}  // namespace orv::win32

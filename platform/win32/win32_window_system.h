#pragma once
#include <map>

#include "platform/win32/win32_dwm.h"
#include "platform/win32/win32_process.h"
#include "platform/win32/win32_virtual_desktops.h"
#include "platform/window_system.h"

namespace orv::win32 {

// WindowSystem over user32/gdi32/kernel32: each operation is one system call
// (or a short fixed sequence of them), and reports the call's own failure.
class Win32WindowSystem : public WindowSystem {
public:
    Win32WindowSystem();

    WindowHandle GetTopWindow() override;
    WindowHandle GetNextWindow(WindowHandle window) override;
    std::vector<WindowHandle> TopLevelWindows() override;
    std::string GetClassName(WindowHandle window) override;
    std::string GetWindowText(WindowHandle window) override;
    uint32_t GetStyle(WindowHandle window) override;
    uint32_t GetExStyle(WindowHandle window) override;
    void SetStyle(WindowHandle window, uint32_t style) override;
    void SetStyleNoWait(WindowHandle window, uint32_t style) override;
    WindowHandle GetParent(WindowHandle window) override;
    bool IsWindow(WindowHandle window) override;
    bool IsWindowVisible(WindowHandle window) override;
    bool GetWindowRect(WindowHandle window, Rect& rect) override;
    uint32_t GetWindowProcessId(WindowHandle window) override;
    uint32_t GetWindowThreadId(WindowHandle window) override;
    WindowHandle GetDesktopWindow() override;
    WindowHandle GetForegroundWindow() override;
    WindowHandle FindWindow(const std::string& className, const std::string& title) override;
    uintptr_t GetClassIcon(WindowHandle window) override;
    uintptr_t GetClassSmallIcon(WindowHandle window) override;
    uintptr_t GetWindowSmallIcon(WindowHandle window, uint32_t timeoutMs) override;
    bool ExecutableIcon(uint32_t processId, int32_t size, Image& out) override;
    WindowHandle GetOwner(WindowHandle window) override;
    bool RasteriseIcon(uintptr_t icon, int32_t size, Image& out) override;
    bool IconPixels(uintptr_t icon, Color background, Image& picture) override;
    bool IsHungAppWindow(WindowHandle window) override;
    uint32_t GetWindowDpi(WindowHandle window) override;
    bool GetVisibleFrame(WindowHandle window, Rect& frame) override;
    bool AnswersWithin(WindowHandle window, uint32_t timeoutMs) override;

    bool SetWindowPos(WindowHandle window, WindowHandle insertAfter, int32_t x, int32_t y, int32_t cx, int32_t cy,
                      uint32_t flags) override;
    bool ShowWindow(WindowHandle window, int command) override;
    bool ShowWindowAsync(WindowHandle window, int command) override;
    bool SetForegroundWindow(WindowHandle window) override;
    bool BringWindowToTop(WindowHandle window) override;
    bool AttachThreadInput(uint32_t fromThread, uint32_t toThread, bool attach) override;
    uint32_t GetCurrentThreadId() override;
    uint32_t GetCurrentProcessId() override;
    bool MinimizeWindow(WindowHandle window) override;
    bool PostClose(WindowHandle window) override;
    bool PostSysCommand(WindowHandle window, uint32_t command) override;
    bool PostNull(WindowHandle window) override;
    void InvalidateScreenRect(const Rect& rect) override;
    void RedrawAllWindows() override;
    void RedrawWindow(WindowHandle window) override;
    bool HasUnpaintedArea(WindowHandle window) override;
    void RedrawDesktop(const std::vector<Rect>& areas) override;

    int16_t GetKeyState(int virtualKey) override;
    bool IsAltGrHeld() override;
    Point GetCursorPos() override;
    uint32_t GetDoubleClickTime() override;
    int32_t GetSystemMetrics(int index) override;
    Size GetScreenDpi() override;
    OsVersion GetVersion() override;
    std::vector<MonitorInfo> EnumMonitors() override;
    bool IsWindowCloaked(WindowHandle window) override;
    bool IsOnCurrentVirtualDesktop(WindowHandle window) override { return desktops_.IsOnCurrentDesktop(window); }

    bool HasLayeredWindows() override;
    bool SetLayeredAlpha(WindowHandle window, uint8_t alpha) override;

    bool HasPsapi() override { return processes_.HasPsapi(); }
    bool HasToolhelp() override { return processes_.HasToolhelp(); }
    std::string ExeNameByToolhelp(uint32_t processId) override { return processes_.ByToolhelp(processId); }
    std::string ExeNameByPsapi(uint32_t processId) override { return processes_.ByPsapi(processId); }
    uint64_t ProcessStartTime(uint32_t processId) override { return processes_.StartTime(processId); }
    uint64_t SystemTimeNow() override;

    uint32_t AnsiCodePage() override;
    std::string Utf8ToAnsi(const std::string& utf8) override;
    std::string AnsiToUtf8(const std::string& ansi) override;
    // Counts the bytes of the character in the ANSI code page, with 1 as the fallback when
    // conversion fails.
    int AnsiCharWidth(char32_t ch) override;

private:
    bool LayoutHasAltGr(void* layout);

    ProcessNames processes_;
    DwmApi dwm_;
    VirtualDesktops desktops_;
    void* setLayeredAttributes_ = nullptr;
    void* isHungAppWindow_ = nullptr;
    void* getDpiForWindow_ = nullptr;  // Windows 10 1607 and later
    std::map<void*, bool> altGrLayouts_;  // HKL -> has AltGr
};

}  // namespace orv::win32

#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/image.h"

namespace orv {

// A top-level window of any program, or one of ours. 0 is "no window". Handles
// are 32 bits wide on every Windows version; the Win32 backend sign-extends
// them back into HWNDs.
using WindowHandle = uint32_t;

// Values of the window system that the logic reads or passes through. They are
// the system's own numbers, so that they travel unchanged to the real calls.
namespace ws {
inline constexpr uint32_t kStylePopup = 0x80000000;
inline constexpr uint32_t kStyleMinimize = 0x20000000;
inline constexpr uint32_t kStyleVisible = 0x10000000;
inline constexpr uint32_t kStyleMaximize = 0x01000000;
inline constexpr uint32_t kStyleCaption = 0x00C00000;
inline constexpr uint32_t kStyleBorder = 0x00800000;
inline constexpr uint32_t kStyleDlgFrame = 0x00400000;
inline constexpr uint32_t kStyleSysMenu = 0x00080000;
inline constexpr uint32_t kStyleMinimizeBox = 0x00020000;
inline constexpr uint32_t kStyleMaximizeBox = 0x00010000;
inline constexpr uint32_t kStyleClipChildren = 0x02000000;
inline constexpr uint32_t kStyleThickFrame = 0x00040000;
inline constexpr uint32_t kExStyleDlgModalFrame = 0x00000001;
inline constexpr uint32_t kExStyleTopmost = 0x00000008;
inline constexpr uint32_t kExStyleToolWindow = 0x00000080;
inline constexpr uint32_t kExStyleAppWindow = 0x00040000;
inline constexpr uint32_t kExStyleLayered = 0x00080000;
inline constexpr uint32_t kExStyleNoActivate = 0x08000000;

inline constexpr uint32_t kSwpNoSize = 0x0001;
inline constexpr uint32_t kSwpNoMove = 0x0002;
inline constexpr uint32_t kSwpNoZOrder = 0x0004;
inline constexpr uint32_t kSwpNoRedraw = 0x0008;
inline constexpr uint32_t kSwpNoActivate = 0x0010;
inline constexpr uint32_t kSwpShowWindow = 0x0040;
inline constexpr uint32_t kSwpHideWindow = 0x0080;
inline constexpr uint32_t kSwpAsyncWindowPos = 0x4000;

inline constexpr WindowHandle kInsertTop = 0;
inline constexpr WindowHandle kInsertTopmost = 0xFFFFFFFF;    // HWND_TOPMOST (-1)
inline constexpr WindowHandle kInsertNoTopmost = 0xFFFFFFFE;  // HWND_NOTOPMOST (-2)

inline constexpr int kShowHide = 0;
inline constexpr int kShowNormal = 1;
inline constexpr int kShowMinimized = 2;
inline constexpr int kShowMaximized = 3;
inline constexpr int kShowNoActivate = 4;
inline constexpr int kShow = 5;
inline constexpr int kShowMinNoActive = 7;
inline constexpr int kShowNA = 8;
inline constexpr int kShowRestore = 9;

inline constexpr uint32_t kScRestore = 0xF120;  // WM_SYSCOMMAND SC_RESTORE

inline constexpr int kSmCxScreen = 0;
inline constexpr int kSmCyScreen = 1;
inline constexpr int kSmCxDlgFrame = 7;
inline constexpr int kSmCyDlgFrame = 8;
inline constexpr int kSmCxFrame = 32;
inline constexpr int kSmCyFrame = 33;
inline constexpr int kSmCxSize = 30;
inline constexpr int kSmCySize = 31;
inline constexpr int kSmXVirtualScreen = 76;
inline constexpr int kSmYVirtualScreen = 77;
inline constexpr int kSmCxVirtualScreen = 78;
inline constexpr int kSmCyVirtualScreen = 79;
inline constexpr int kSmCMonitors = 80;

// Virtual-key codes the logic names.
inline constexpr int kVkLButton = 0x01;
inline constexpr int kVkRButton = 0x02;
inline constexpr int kVkMButton = 0x04;
inline constexpr int kVkShift = 0x10;
inline constexpr int kVkControl = 0x11;
inline constexpr int kVkMenu = 0x12;
inline constexpr int kVkLWin = 0x5B;
inline constexpr int kVkRWin = 0x5C;
inline constexpr int kVkLShift = 0xA0;
inline constexpr int kVkRShift = 0xA1;
inline constexpr int kVkLControl = 0xA2;
inline constexpr int kVkRControl = 0xA3;
inline constexpr int kVkLMenu = 0xA4;
inline constexpr int kVkRMenu = 0xA5;
}  // namespace ws

// ---- Monitors ----
// One monitor as the system reports it: its whole area and its work area (the
// part not covered by docked bars), both in screen pixels, whether it is the
// primary monitor (the one whose top-left corner is the screen origin), and
// its dots per inch.
struct MonitorInfo {
    Rect area;
    Rect work;
    bool primary = false;
    Size dpi{96, 96};
    // The number the system gives it ("Display 2": \\.\DISPLAY2); 0 when it
    // gives none, and then the monitor counts by its place in the list.
    int number = 0;
    friend bool operator==(const MonitorInfo&, const MonitorInfo&) = default;
};

// The bounding rectangle of the monitors' areas: the desktop, one page
// (screen pixels). Empty for no monitor.
inline Rect BoundingRect(const std::vector<MonitorInfo>& monitors) {
    if (monitors.empty()) return {};
    Rect r = monitors.front().area;
    for (const MonitorInfo& m : monitors) r = r.Union(m.area);
    return r;
}

// What GetVersionEx reports.
struct OsVersion {
    uint32_t platformId = 2;
    uint32_t major = 5;
    uint32_t minor = 1;
};

// The window system as the program uses it: thin wrappers of the calls the
// program makes, one operation each. Coordinates are screen pixels. Calls on a
// window that has gone fail quietly and return zero values, as the real calls
// do; the logic above decides what that means.
class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // Z-order walk of the top-level windows, topmost first.
    virtual WindowHandle GetTopWindow() = 0;
    virtual WindowHandle GetNextWindow(WindowHandle window) = 0;
    // Every top-level window, topmost first, as one list taken at one moment
    // (EnumWindows). Other programs change the z-order all the time (under
    // Wine even while their owner applies queued moves): a walk step by step
    // from a window that was raised meanwhile sees windows twice, from one
    // that was lowered it misses the ones in between.
    virtual std::vector<WindowHandle> TopLevelWindows() = 0;

    // Raw texts as the system hands them out (UTF-8, cut to 254 characters);
    // they may hold NULs and blanks, which the logic trims.
    virtual std::string GetClassName(WindowHandle window) = 0;
    virtual std::string GetWindowText(WindowHandle window) = 0;
    virtual uint32_t GetStyle(WindowHandle window) = 0;
    virtual uint32_t GetExStyle(WindowHandle window) = 0;
    virtual void SetStyle(WindowHandle window, uint32_t style) = 0;
    // Writes the style of another program's window without waiting for it: a
    // style write notifies the window, and a synchronous notification to a
    // window whose owner does not answer would hold the caller. The write
    // lands when the owner answers.
    virtual void SetStyleNoWait(WindowHandle window, uint32_t style) = 0;
    virtual WindowHandle GetParent(WindowHandle window) = 0;
    virtual bool IsWindow(WindowHandle window) = 0;
    virtual bool IsWindowVisible(WindowHandle window) = 0;
    // False (and a zero rectangle) when the window has gone.
    virtual bool GetWindowRect(WindowHandle window, Rect& rect) = 0;
    virtual uint32_t GetWindowProcessId(WindowHandle window) = 0;
    virtual uint32_t GetWindowThreadId(WindowHandle window) = 0;
    virtual WindowHandle GetDesktopWindow() = 0;
    virtual WindowHandle GetForegroundWindow() = 0;
    // Empty class or title means "any".
    virtual WindowHandle FindWindow(const std::string& className, const std::string& title) = 0;
    // Class icon (GCL_HICON); 0 when the class has none.
    virtual uintptr_t GetClassIcon(WindowHandle window) = 0;
    // Small class icon (GCL_HICONSM); 0 when the class has none.
    virtual uintptr_t GetClassSmallIcon(WindowHandle) { return 0; }
    // The window's own small icon (WM_GETICON, ICON_SMALL2 then ICON_SMALL),
    // asked with a deadline of `timeoutMs` and not at all of a window the
    // system calls hung; 0 when it has none or does not answer in time.
    virtual uintptr_t GetWindowSmallIcon(WindowHandle, uint32_t /*timeoutMs*/) { return 0; }
    // The small icon of a process's executable, read from its file, as
    // RasteriseIcon draws it at size x size. False when it cannot be read.
    // It stands in where another process's icon handles cannot be drawn
    // (Wine keeps icons inside the process that made them).
    virtual bool ExecutableIcon(uint32_t /*processId*/, int32_t /*size*/, Image& /*out*/) { return false; }
    // The owner of a top-level window (GWL_HWNDPARENT); 0 when it has none.
    virtual WindowHandle GetOwner(WindowHandle) { return 0; }
    // An icon as DrawIconEx with DI_NORMAL draws it at size x size pixels,
    // its coverage in the image's alpha. False when the icon cannot be read.
    virtual bool RasteriseIcon(uintptr_t, int32_t, Image&) { return false; }
    // The pixels of an icon handle (as GetClassIcon returns it) at 32 x 32,
    // over `background` where it is transparent. False when it cannot be read.
    virtual bool IconPixels(uintptr_t /*icon*/, Color /*background*/, Image& /*picture*/) { return false; }
    // A window whose thread has stopped answering messages.
    virtual bool IsHungAppWindow(WindowHandle window) = 0;
    // The window's owner answered a message within `timeoutMs`, so it has
    // handled everything sent or queued to it before (moves included). Gives
    // up at once on a window the system calls hung.
    virtual bool AnswersWithin(WindowHandle window, uint32_t timeoutMs) = 0;

    virtual bool SetWindowPos(WindowHandle window, WindowHandle insertAfter, int32_t x, int32_t y,
                              int32_t cx, int32_t cy, uint32_t flags) = 0;
    virtual bool ShowWindow(WindowHandle window, int command) = 0;
    // ShowWindowAsync: queued to the window's owner, never waits for it.
    virtual bool ShowWindowAsync(WindowHandle window, int command) = 0;
    virtual bool SetForegroundWindow(WindowHandle window) = 0;
    virtual bool BringWindowToTop(WindowHandle window) = 0;
    virtual bool AttachThreadInput(uint32_t fromThread, uint32_t toThread, bool attach) = 0;
    virtual uint32_t GetCurrentThreadId() = 0;
    virtual uint32_t GetCurrentProcessId() = 0;
    // CloseWindow: minimises the window (the system's name, not a close).
    virtual bool MinimizeWindow(WindowHandle window) = 0;
    // Posts WM_CLOSE.
    virtual bool PostClose(WindowHandle window) = 0;
    // Posts WM_SYSCOMMAND with the command (ws::kScRestore ...).
    virtual bool PostSysCommand(WindowHandle window, uint32_t command) = 0;
    // Posts WM_NULL, which every window ignores. Taking it from its queue
    // makes now the time of the owner thread's latest message: under Wine a
    // window that another process activates claims the display's keyboard
    // focus with that time, and the display refuses a claim older than the
    // last change of the focus.
    virtual bool PostNull(WindowHandle window) = 0;
    // Invalidates the client areas of every window under rect (InvalidateRect(NULL, ...)).
    virtual void InvalidateScreenRect(const Rect& rect) = 0;
    // Repaints every window whole, frames included (RedrawWindow with RDW_FRAME).
    virtual void RedrawAllWindows() = 0;
    // Marks one window for repainting whole, frame included; its owner
    // repaints it when it next answers, nothing waits for that.
    virtual void RedrawWindow(WindowHandle window) = 0;
    // Marks the desktop's own background inside these screen areas (pixels)
    // for repainting, not the windows over it; nothing waits for it.
    virtual void RedrawDesktop(const std::vector<Rect>& areas) = 0;
    // The window still has an area to paint (GetUpdateRect): its owner has
    // not yet painted what a move or a redraw marked. Asks the system only,
    // never the window.
    virtual bool HasUnpaintedArea(WindowHandle window) = 0;

    // GetKeyState: bit 15 set while held, bit 0 toggle state.
    virtual int16_t GetKeyState(int virtualKey) = 0;
    // True when the right Alt key is AltGr, that is, the system synthesises a
    // left Ctrl with it on this keyboard layout.
    virtual bool IsAltGrHeld() = 0;
    virtual Point GetCursorPos() = 0;
    virtual uint32_t GetDoubleClickTime() = 0;
    virtual int32_t GetSystemMetrics(int index) = 0;
    // Dots per inch of the screen, for the twips conversion.
    virtual Size GetScreenDpi() = 0;

    virtual OsVersion GetVersion() = 0;

    // ---- Monitors ----
    // Every monitor of the desktop (EnumDisplayMonitors), primary first;
    // empty when the system cannot say, and the caller then falls back to
    // the screen metrics.
    virtual std::vector<MonitorInfo> EnumMonitors() = 0;

    // ---- The window manager and the system's virtual desktops ----
    // The system keeps the window but does not show it (DWMWA_CLOAKED not
    // zero): a store app's frame while it is suspended or starting, a window
    // of another of the system's virtual desktops, the shell's Start and
    // search hosts while closed. Such a window is still "visible" to every
    // other call. False where the system cannot say.
    virtual bool IsWindowCloaked(WindowHandle window) = 0;
    // False only when the system says the window is on another of its own
    // virtual desktops (IVirtualDesktopManager); true where the system has
    // none or cannot say.
    virtual bool IsOnCurrentVirtualDesktop(WindowHandle window) = 0;
    // The frame the user sees of a window (DWMWA_EXTENDED_FRAME_BOUNDS),
    // screen pixels: on Windows 10 and 11 the window rectangle holds
    // invisible resize borders beyond it. False where the system gives no
    // such frame (Wine): the window rectangle is the frame then.
    virtual bool GetVisibleFrame(WindowHandle, Rect&) { return false; }
    // The dots per inch a window is drawn at (GetDpiForWindow). A per-monitor
    // aware program's window takes the DPI of the monitor it is moved to and
    // resizes itself for it (WM_DPICHANGED). 0 where the system cannot say.
    virtual uint32_t GetWindowDpi(WindowHandle) { return 0; }

    // Layered windows, looked up at run time on the real system.
    virtual bool HasLayeredWindows() = 0;
    virtual bool SetLayeredAlpha(WindowHandle window, uint8_t alpha) = 0;

    // Process interfaces, each only where the system library is present.
    virtual bool HasPsapi() = 0;
    virtual bool HasToolhelp() = 0;
    virtual std::string ExeNameByToolhelp(uint32_t processId) = 0;
    virtual std::string ExeNameByPsapi(uint32_t processId) = 0;
    // When the process started and what time it is now, in one clock: 100 ns
    // units since 1601 (UTC, the system's file times). A process id and a
    // window handle are used again once freed; the start time tells a new
    // process under an old id apart. 0 when the process cannot be asked.
    virtual uint64_t ProcessStartTime(uint32_t processId) = 0;
    virtual uint64_t SystemTimeNow() = 0;

    // The system's ANSI code page: conversions at the file boundary and the
    // width of a character there (2 for a double-byte character).
    virtual uint32_t AnsiCodePage() = 0;
    virtual std::string Utf8ToAnsi(const std::string& utf8) = 0;
    virtual std::string AnsiToUtf8(const std::string& ansi) = 0;
    virtual int AnsiCharWidth(char32_t ch) = 0;
};

}  // namespace orv

#pragma once
// The simulated desktop: top-level windows in z-order, foreground, keys,
// pointer, metrics and a virtual clock, with a record of every change the
// program asked for. Tests build worlds through this API; the program sees the
// world only through SimWindowSystem, SimClock, SimFileSystem and SimToolkit.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/geometry.h"
#include "platform/image.h"
#include "platform/window_system.h"

namespace orv::sim {

// DWM_CLOAKED_APP, DWM_CLOAKED_SHELL, DWM_CLOAKED_INHERITED.
inline constexpr uint32_t kCloakedApp = 0x1;
inline constexpr uint32_t kCloakedShell = 0x2;
inline constexpr uint32_t kCloakedInherited = 0x4;

struct SimWindow {
    WindowHandle handle = 0;
    std::string className;
    std::string title;
    uint32_t style = ws::kStyleVisible | ws::kStyleCaption;
    uint32_t exStyle = 0;
    Rect rect;
    WindowHandle parent = 0;  // parent of a child, or owner of a top-level window
    bool isChild = false;     // a child control, not in the top-level z-order
    uint32_t processId = 1000;
    uint32_t threadId = 1000;
    std::string exeName = "app.exe";
    uintptr_t classIcon = 0;
    uintptr_t classSmallIcon = 0;  // a key of SimWorld::icons
    uintptr_t smallIcon = 0;       // the window's own (WM_SETICON), a key of SimWorld::icons
    bool ownedByProgram = false;  // one of the program's own windows
    // Why the window manager cloaks the window, as DWMWA_CLOAKED reports it
    // (0: shown; kCloakedApp, kCloakedShell, kCloakedInherited may combine).
    uint32_t cloaked = 0;
    // On another of the system's virtual desktops (the shell cloaks such a
    // window as well; a test sets both, as the system does).
    bool onOtherDesktop = false;

    // A per-monitor aware program's window (per-monitor v2): drawn at the DPI
    // of the monitor it lies on most, or the nearest one when it lies on
    // none; moved to another DPI, it takes the rectangle the system suggests
    // with WM_DPICHANGED. `dpi` is where it stands now (0 when it is added:
    // its monitor's).
    bool perMonitorDpiAware = false;
    uint32_t dpi = 0;
    // The invisible resize borders of Windows 10 and 11, the thickness on
    // each side (pixels): the frame the window manager reports is the
    // rectangle less these. Seen only where the world has a window manager.
    Rect invisibleBorder;

    // Fault injection.
    bool hung = false;         // stops answering, and the system reports it hung
    // The owner is busy (sleeping): it answers nothing, like a hung window,
    // but the system does not call it hung yet (that takes seconds).
    bool sleeping = false;
    // Its owner has not painted it since it last moved in sight (a test sets it).
    bool unpainted = false;
    // SetWindowPos fails and changes nothing: a window of a program with
    // higher rights (elevated), which the system shields from ours.
    bool refuseMove = false;
    // SetWindowPos succeeds, but the owner keeps the window where it is
    // (WM_WINDOWPOSCHANGING): its place never changes, its size and z-order do.
    bool undoMoves = false;
    bool vanishOnMove = false; // destroyed by the first SetWindowPos that reaches it
    bool vanishOnRead = false; // destroyed when its rectangle is next read
};

// One call that changed the world, in the order the program made them.
struct SimCall {
    // AttachInput: x = from thread, y = to thread, flags 1 attach / 0 detach.
    enum class Kind { SetWindowPos, ShowWindow, SetStyle, SetForeground, BringToTop, Invalidate, RedrawAll, Minimize, PostClose, PostSysCommand, SetLayered,
                      ShowWindowAsync, SetStyleNoWait, RedrawWindow, RedrawDesktop, AttachInput, PostNull };
    Kind kind;
    WindowHandle window = 0;
    WindowHandle insertAfter = 0;
    int32_t x = 0, y = 0, cx = 0, cy = 0;
    uint32_t flags = 0;  // SWP flags, the show command, or the new style
};

class SimWorld {
public:
    SimWorld();

    // ---- Building worlds ----
    // Adds a top-level window at the top of the z-order (below topmost
    // windows unless it is topmost itself). Returns its handle.
    WindowHandle AddWindow(SimWindow w);
    // A plain visible application window.
    WindowHandle AddAppWindow(const std::string& className, const std::string& title, Rect rect,
                              uint32_t processId = 1000, const std::string& exeName = "app.exe");
    WindowHandle AddChild(WindowHandle parent, SimWindow w);
    void DestroyWindow(WindowHandle h);
    SimWindow* Find(WindowHandle h);
    const SimWindow* Find(WindowHandle h) const;
    SimWindow& Get(WindowHandle h);  // throws when absent
    bool Exists(WindowHandle h) const { return Find(h) != nullptr; }
    // Top-level windows, topmost first.
    const std::vector<WindowHandle>& ZOrder() const { return zorder_; }
    void RaiseToTop(WindowHandle h);
    // The window below h in the z-order, 0 at the bottom or for an unknown h.
    WindowHandle NextInZOrder(WindowHandle h) const;
    // The executable of a process, from any of its windows.
    std::string ExeNameOf(uint32_t processId) const;
    // A process starts when its first window is added, or here: a new
    // process under an id used before. Its start time is the world's time.
    void StartProcess(uint32_t processId);
    // 0 for a process the system will not tell about (`unaskableProcesses`)
    // or one never started.
    uint64_t ProcessStartTime(uint32_t processId) const;
    // The world's time as a file time (100 ns units since 1601): the clock's
    // start, `fileTimeAtStart`, plus `nowMs`.
    uint64_t FileTimeNow() const { return fileTimeAtStart + uint64_t{nowMs} * 10000; }
    uint64_t fileTimeAtStart = 134105040000000000;  // 2025-12-20 12:00 UTC
    std::map<uint32_t, uint64_t> processStarts;
    std::vector<uint32_t> unaskableProcesses;
    void SetVisible(WindowHandle h, bool visible);

    // ---- Input ----
    void SetKey(int vk, bool down);
    bool KeyDown(int vk) const { return keys_[static_cast<size_t>(vk & 0xFF)]; }
    // The program thread's own key state, which its key messages carry. It
    // follows SetKey; a key changed while another thread had the keyboard
    // (the hand-over's modifiers) is not in it.
    void SetKeyUnseenByProgram(int vk, bool down);
    bool ThreadKeyDown(int vk) const { return threadKeys_[static_cast<size_t>(vk & 0xFF)]; }
    // AltGr: the right Alt key with the left Ctrl the system synthesises for it.
    void SetAltGr(bool down);
    bool AltGrHeld() const { return altGr_; }
    Point cursor;
    WindowHandle foreground = 0;
    // Called when the foreground changes (the toolkit raises Activate).
    std::function<void(WindowHandle oldFg, WindowHandle newFg)> onForegroundChange;
    void SetForeground(WindowHandle h);
    // Off: a hidden foreground window leaves no foreground window. On, as the
    // system does: the foreground passes to the next visible top-level window
    // below it in the z-order (or, with none below, from the top), whichever
    // program's it is.
    bool handsOnForeground = false;
    // The foreground window `h` was hidden.
    void ForegroundHidden(WindowHandle h);

    // ---- System ----
    Size screen{1024, 768};
    Rect workArea{0, 0, 1024, 728};
    Size frame{4, 4};
    Size dialogFrame{3, 3};
    Size captionButton{18, 18};
    Size dpi{96, 96};
    uint32_t doubleClickTime = 500;
    OsVersion version{2, 5, 1};
    uint32_t codePage = 932;
    bool psapi = true;
    bool toolhelp = true;
    bool layered = true;
    // The window manager answers DWMWA_CLOAKED and the shell answers for its
    // virtual desktops (Windows 10 and later); off, as under Wine, every
    // window counts as shown and on the current desktop.
    bool dwm = true;
    uint32_t programThreadId = 1;
    uint32_t programProcessId = 1;
    // The window manager reports each window's visible frame, as on Windows
    // 10 and 11; off, as under Wine, it answers no such question.
    bool visibleFrames = false;  // the process id the program's windows carry
    WindowHandle desktopWindow = 0x10010;

    // ---- Monitors ----
    // Several monitors, screen pixels, primary first. Empty: one monitor,
    // `screen` with `workArea`. With monitors set, `screen` and `workArea`
    // must be the primary's, as the system reports them.
    std::vector<MonitorInfo> monitors;
    // The monitors as the system reports them: `monitors`, or the one made
    // of `screen` and `workArea`.
    std::vector<MonitorInfo> Monitors() const;
    // Their bounding rectangle (the system's virtual screen), screen pixels.
    Rect VirtualScreen() const;

    // Icons by handle: pixels with their coverage in the high byte. A handle
    // missing here cannot be drawn (as another process's icon under Wine).
    std::map<uintptr_t, Image> icons;
    // The icon each executable carries in its file, by executable name.
    std::map<std::string, Image> exeIcons;

    // ---- Clock ----
    uint32_t nowMs = 0;  // TickCount
    LocalTime startTime{2026, 12, 20, 12, 0, 0, 0};
    LocalTime Now() const;
    // Called by SetWindowPos on the program's own windows, so the toolkit
    // model follows moves made through the window system.
    std::function<void(WindowHandle)> onOwnWindowMoved;

    // ---- The record ----
    std::vector<SimCall> calls;
    // Questions the program asked that change nothing, counted where what
    // they cost matters (each is a round trip to the system).
    int windowDpiQuestions = 0;
    std::map<WindowHandle, int> windowRectQuestions;  // by window
    void ClearCalls() { calls.clear(); }
    void Record(const SimCall& call) {
        calls.push_back(call);
        if (onCall) onCall(call);
    }
    // Sees every call as it is made (for tests of the order of steps).
    std::function<void(const SimCall&)> onCall;
    std::vector<SimCall> CallsOf(SimCall::Kind kind) const;
    // SetWindowPos calls that moved (no SWP_NOMOVE) the given window.
    std::vector<SimCall> MovesOf(WindowHandle h) const;

    // Calls that would have waited for a window whose owner does not answer
    // (hung or sleeping): on the real system each one freezes the program
    // until the owner answers again.
    std::vector<SimCall> waits;

    // Applies a move as the window system does; used by SimWindowSystem.
    bool ApplySetWindowPos(WindowHandle h, WindowHandle insertAfter, int32_t x, int32_t y, int32_t cx, int32_t cy, uint32_t flags);
    // ShowWindow's effect on the window; the previous visibility.
    bool ApplyShow(WindowHandle h, int command);
    // A window that does not answer: what is sent to it waits, what is
    // queued to it is held until it resumes.
    bool Unanswering(WindowHandle h) const;
    // Queues a call to a window's owner (already recorded): held while the
    // window does not answer, applied at once otherwise.
    void Queue(const SimCall& call);
    // A hung or sleeping window answers again: what was queued for it is
    // applied, in order.
    void Resume(WindowHandle h);

    // The monitor the system gives a window's DPI: the one it overlaps most,
    // else the nearest (MonitorFromRect with MONITOR_DEFAULTTONEAREST).
    MonitorInfo MonitorOfRect(const Rect& rect) const;

private:
    void FollowMonitorDpi(SimWindow& w);
    void ApplyGeometry(SimWindow& w, WindowHandle insertAfter, int32_t x, int32_t y, int32_t cx, int32_t cy,
                       uint32_t flags);

    std::map<WindowHandle, SimWindow> windows_;
    std::vector<WindowHandle> zorder_;
    // Where the last z-order walk stood, so a walk costs one step per window.
    mutable size_t walkHint_ = 0;
    std::map<WindowHandle, std::vector<SimCall>> pendingAsync_;
    std::array<bool, 256> keys_{};
    std::array<bool, 256> threadKeys_{};
    bool altGr_ = false;
    WindowHandle nextHandle_ = 0x20000;
};

}  // namespace orv::sim

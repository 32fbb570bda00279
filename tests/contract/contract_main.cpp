// Contract of the Win32 platform layer: windows with known class, title,
// style and owner are created (in this process, and by orvtest.exe in
// another), then read back through the platform interfaces exactly as the
// logic reads them. Prints one PASS or FAIL line per check; the exit code is
// the number of failures.
//
//   orv_contract [--target HWND PID]... [--screen WxH] [--workarea L,T,R,B]
//                [--dpi N] [--codepage N]
//   orv_contract --fit     only the dialogs' texts against their controls
#include "platform/win32/win32_api.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "core/app.h"
#include "platform/toolkit.h"
#include "platform/win32/win32_convert.h"
#include "platform/win32/win32_handles.h"
#include "platform/win32/win32_icon.h"
#include "platform/win32/win32_platform.h"
#include "shell/language_apply.h"
#include "tests/tracking/contract_cases.h"
#include "tests/ui/dialog_fit.h"
#include "tracking/snapshot.h"
#include "ui/form1.h"
#include "vscreen/screen_metrics.h"

namespace {

using namespace orv;
using win32::ToHandle;
using win32::ToHwnd;

// Grows only in Check, so a test that finds something wrong has to report it through there to be
// counted. wmain returns the total as the exit code.
int g_failures = 0;

// The single place where results are printed and counted. The detail is built by the caller on
// passing checks too, but is shown only for a failure, after a colon when it is not empty.
void Check(bool ok, const std::string& name, const std::string& detail = {}) {
    if (ok) std::printf("PASS %s\n", name.c_str());
    else {
        ++g_failures;
        std::printf("FAIL %s%s%s\n", name.c_str(), detail.empty() ? "" : ": ", detail.c_str());
    }
    // Flushed line by line so that the results so far are not lost in a buffer when a later check
    // hangs or crashes with the output redirected.
    std::fflush(stdout);
}

// Both values must deduce to the same T and T must be something std::to_string takes, which is why
// callers cast flags and ids or spell out WindowHandle{0}.
template <typename T>
void CheckEq(const T& got, const T& want, const std::string& name) {
    Check(got == want, name, "got " + std::to_string(got) + ", want " + std::to_string(want));
}

// Compares bytes, so UTF-8 text must match exactly, including case and blanks. The code page test
// also passes raw cp932 bytes through it.
void CheckText(const std::string& got, const std::string& want, const std::string& name) {
    Check(got == want, name, "got \"" + got + "\", want \"" + want + "\"");
}

// Ten characters and the closing NUL fit the 16-byte buffer: 255 gives "0x000000ff".
std::string Hex(uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08x", v);
    return buf;
}

// Folds ASCII letters only. Bytes above 0x7F are left alone, so multi-byte UTF-8 characters come
// through unchanged.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The length test must come first: with a tail longer than s the unsigned subtraction would wrap
// and substr would throw. Case is ignored, so "C:\T\OrvTest.EXE" ends with "orvtest.exe".
bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && Lower(s.substr(s.size() - tail.size())) == Lower(tail);
}

// Runs this thread's message queue for about the given time. Windows made here get their queued
// messages only while something pumps, so tests call this before they read results that arrive by
// message. The body runs at least once, even for 0 ms.
void Pump(DWORD ms) {
    // The sum may wrap past 32 bits; the loop condition stays right because it looks at the signed
    // difference. From 0xFFFFFFF0 plus 100 the end is 0x54, and end minus start is still 100.
    const DWORD end = GetTickCount() + ms;
    do {
        MSG msg;
        // The null window handle takes messages for every window of this thread, and the inner
        // loop empties the queue before the next sleep.
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(5);
    } while (static_cast<int32_t>(end - GetTickCount()) > 0);
}

// ---- windows of this process, one per kind the program tells apart ----

constexpr uint32_t kOverlapped = WS_OVERLAPPEDWINDOW;
constexpr uint32_t kPopup = WS_POPUP;

// One window to create and what must be read back from it. The style fields serve both purposes:
// they go to CreateWindowExW and are then the expected values of the style checks.
struct WindowCase {
    const char* name;
    const wchar_t* className;
    // A wide string object rather than a pointer, so that the "nul" case can hold characters
    // beyond an embedded NUL.
    std::wstring title;
    uint32_t style;  // WS_VISIBLE where visible
    uint32_t exStyle;
    // Whether the hidden owner window is passed at creation; parentIsOwner says separately if
    // GetParent is expected to report it.
    bool owned;
    std::string expectedTitle;  // what the raw read gives: the text up to a NUL
    // GetParent of a top-level window names its owner only when the window is
    // a popup; an owned overlapped window reads as having none.
    bool parentIsOwner = false;
};

// The order matters: created windows are kept in a vector of the same order, and tests pair
// made[k] with the case at index k.
const std::vector<WindowCase>& WindowCases() {
    // Two titles read back shorter than written. "nul" has 12 characters (6, the NUL, 5), but
    // creation stops at the NUL, leaving "before". "long" has 300 letters, and the read is
    // expected to give the first 254.
    static const std::vector<WindowCase> cases = {
        {"plain", L"OrvCtPlain", L"plain window", kOverlapped | WS_VISIBLE, 0, false, "plain window"},
        {"maximized", L"OrvCtMax", L"max", kOverlapped | WS_VISIBLE | WS_MAXIMIZE, 0, false, "max"},
        {"minimized", L"OrvCtMin", L"min", kOverlapped | WS_VISIBLE | WS_MINIMIZE, 0, false, "min"},
        {"topmost", L"OrvCtTop", L"top", kOverlapped | WS_VISIBLE, WS_EX_TOPMOST, false, "top"},
        {"toolapp", L"OrvCtTool", L"tool", kOverlapped | WS_VISIBLE, WS_EX_TOOLWINDOW | WS_EX_APPWINDOW, false, "tool"},
        {"popup", L"OrvCtPopup", L"popup", kPopup | WS_VISIBLE, 0, false, "popup"},
        {"owned", L"OrvCtOwned", L"owned", kOverlapped | WS_VISIBLE, 0, true, "owned", false},
        {"ownedpopup", L"OrvCtOwnedPopup", L"owned popup", kPopup | WS_CAPTION | WS_VISIBLE, 0, true, "owned popup", true},
        {"blanks", L"OrvCtBlanks", L"   padded title   ", kOverlapped | WS_VISIBLE, 0, false, "   padded title   "},
        {"nul", L"OrvCtNul", std::wstring(L"before\0after", 12), kOverlapped | WS_VISIBLE, 0, false, "before"},
        {"japanese", L"OrvCtJapanese", L"\u65e5\u672c\u8a9e\u306e\u7a93", kOverlapped | WS_VISIBLE, 0, false,
         "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe3\x81\xae\xe7\xaa\x93"},
        {"long", L"OrvCtLong", std::wstring(300, L'x'), kOverlapped | WS_VISIBLE, 0, false, std::string(254, 'x')},
        {"hidden", L"OrvCtHidden", L"hidden", kOverlapped, 0, false, "hidden"},
    };
    return cases;
}

// Registers the case's own class and opens one top-level window of it. Class names differ between
// cases, so a search by class can find exactly one of these windows. A failure is not handled
// here: it returns null, which the caller's ".created" check reports.
HWND CreateCaseWindow(const WindowCase& c, HWND owner, int i) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    // The class needs an icon because the ".classicon" check expects a nonzero one for each case.
    wc.hIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    wc.lpszClassName = c.className;
    RegisterClassExW(&wc);
    // For a top-level window the parent argument sets the owner. Windows are staggered by 20
    // pixels, so case 3 sits at 100, 100. The 200 x 120 size is relied on later by the expected
    // rectangle of the off-screen move.
    const HWND h = CreateWindowExW(c.exStyle, c.className, c.title.c_str(), c.style, 40 + 20 * i, 40 + 20 * i, 200, 120,
                                   c.owned ? owner : nullptr, nullptr, wc.hInstance, nullptr);
    return h;
}

// Reads come first and changes last. The later steps move, hide, minimise, restyle and destroy
// windows of the set, so a check that expects a window as created belongs before them.
void CheckOwnWindows(win32::Win32WindowSystem& ws) {
    // Uses the predefined STATIC class, so nothing has to be registered, and lacks WS_VISIBLE, so
    // the owner itself stays off the screen.
    const HWND owner = CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                       GetModuleHandleW(nullptr), nullptr);
    std::vector<HWND> made;
    int i = 0;
    for (const WindowCase& c : WindowCases()) made.push_back(CreateCaseWindow(c, owner, i++));
    // Lets the messages queued by creating and showing the windows be handled before their state
    // is read.
    Pump(100);
    // Gives null for a name that is not in the table, or for a case whose window could not be
    // created.
    auto byName = [&](const std::string& name) -> HWND {
        for (size_t k = 0; k < made.size(); ++k)
            if (name == WindowCases()[k].name) return made[k];
        return nullptr;
    };
    const uint32_t pid = GetCurrentProcessId();
    for (size_t k = 0; k < made.size(); ++k) {
        const WindowCase& c = WindowCases()[k];
        const std::string n = std::string("own.") + c.name;
        const WindowHandle h = ToHandle(made[k]);
        Check(made[k] != nullptr && ws.IsWindow(h), n + ".created");
        CheckText(ws.GetClassName(h), win32::Narrow(c.className), n + ".class");
        CheckText(ws.GetWindowText(h), c.expectedTitle, n + ".title");
        // Visibility, maximise and minimise are the bits the logic reads.
        const uint32_t mask = WS_VISIBLE | WS_MAXIMIZE | WS_MINIMIZE | WS_CAPTION | WS_POPUP | WS_THICKFRAME;
        // Only the masked bits are compared, since Windows adds some of its own at creation, such
        // as WS_CLIPSIBLINGS on top-level windows.
        Check((ws.GetStyle(h) & mask) == (c.style & mask), n + ".style",
              "got " + Hex(ws.GetStyle(h) & mask) + ", want " + Hex(c.style & mask));
        const uint32_t exMask = WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_APPWINDOW;
        // Masked for the same reason: a captioned window gains WS_EX_WINDOWEDGE, for instance,
        // without the case asking for it.
        Check((ws.GetExStyle(h) & exMask) == (c.exStyle & exMask), n + ".exstyle",
              "got " + Hex(ws.GetExStyle(h) & exMask) + ", want " + Hex(c.exStyle & exMask));
        Check(ws.IsWindowVisible(h) == ((c.style & WS_VISIBLE) != 0), n + ".visible");
        // "owned" and "ownedpopup" are both created with the owner, but just the popup is expected
        // to name it; the other cases expect 0.
        CheckEq(ws.GetParent(h), c.parentIsOwner ? ToHandle(owner) : WindowHandle{0}, n + ".getparent");
        CheckEq(ws.GetWindowProcessId(h), pid, n + ".pid");
        // A window belongs to the thread that created it, and these were made on the thread
        // running the test.
        CheckEq(ws.GetWindowThreadId(h), ws.GetCurrentThreadId(), n + ".thread");
        Check(ws.GetClassIcon(h) != 0, n + ".classicon");
        Check(!ws.IsHungAppWindow(h), n + ".nothung");
    }

    // The z-order walk sees every window once, topmost first, and every handle
    // turns back into the same HWND.
    std::vector<WindowHandle> walk;
    bool roundTrip = true;
    // The walk asks for one neighbour at a time, so windows restacked meanwhile could send it
    // round in circles. The limit of 5000 entries guarantees that it ends.
    for (WindowHandle h = ws.GetTopWindow(); h != 0 && walk.size() < 5000; h = ws.GetNextWindow(h)) {
        walk.push_back(h);
        // Checks both directions at once: the handle must survive conversion to HWND and back, and
        // that HWND must still name a live window.
        if (ToHandle(ToHwnd(h)) != h || !::IsWindow(ToHwnd(h))) roundTrip = false;
    }
    Check(roundTrip, "walk.handles-round-trip");
    // The list of one moment is the same z-order, on a desktop at rest.
    Check(ws.TopLevelWindows() == walk, "list.same-as-walk");
    // Index in the walk, so a smaller number means nearer the top; -1 means the window was not
    // met.
    auto position = [&](HWND hwnd) {
        for (size_t k = 0; k < walk.size(); ++k)
            if (walk[k] == ToHandle(hwnd)) return static_cast<int>(k);
        return -1;
    };
    bool all = true;
    for (HWND hwnd : made) all = all && position(hwnd) >= 0;
    Check(all, "walk.finds-every-window");
    // The first test is needed because a missing window gives -1, which would otherwise count as
    // being above everything.
    Check(position(byName("topmost")) >= 0 && position(byName("topmost")) < position(byName("plain")), "walk.topmost-first");

    const WindowHandle plain = ToHandle(byName("plain"));
    CheckEq(ws.FindWindow("OrvCtPlain", ""), plain, "find.by-class");
    CheckEq(ws.FindWindow("", "plain window"), plain, "find.by-title");
    CheckEq(ws.FindWindow("OrvCtJapanese", "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe3\x81\xae\xe7\xaa\x93"),
            ToHandle(byName("japanese")), "find.japanese");
    CheckEq(ws.FindWindow("OrvCtNoSuchClass", ""), WindowHandle{0}, "find.none");

    // Moves far off the screen are applied and read back exactly.
    Rect r;
    // The flags make the zero size and the zero insert-after handle ignored, so only the position
    // changes.
    Check(ws.SetWindowPos(plain, 0, -3000, 2000, 0, 0, ws::kSwpNoSize | ws::kSwpNoZOrder | ws::kSwpNoActivate),
          "move.offscreen.ok");
    // Right and bottom follow from the size given at creation: -3000 + 200 is -2800 and 2000 + 120
    // is 2120.
    Check(ws.GetWindowRect(plain, r) && r == Rect{-3000, 2000, -2800, 2120}, "move.offscreen.readback",
          std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
              std::to_string(r.bottom));
    // The system keeps a window's corner within the signed 16-bit range.
    Check(ws.SetWindowPos(plain, 0, 33000, -40000, 0, 0, ws::kSwpNoSize | ws::kSwpNoZOrder | ws::kSwpNoActivate) &&
              ws.GetWindowRect(plain, r) && r.left == 32767 && r.top == -32768,
          "move.past-range.clamped", std::to_string(r.left) + "," + std::to_string(r.top));
    // Brings the window back from the limits of the coordinate range before the show and minimise
    // checks use it.
    ws.SetWindowPos(plain, 0, -3000, 2000, 0, 0, ws::kSwpNoSize | ws::kSwpNoZOrder | ws::kSwpNoActivate);
    Check(ws.ShowWindow(plain, ws::kShowHide) && !ws.IsWindowVisible(plain), "show.hide");
    Check(ws.ShowWindow(plain, ws::kShowNA) && ws.IsWindowVisible(plain), "show.again");
    Check(ws.MinimizeWindow(plain) && (ws.GetStyle(plain) & ws::kStyleMinimize), "minimize");
    // Reads the style and writes it back with one bit cleared, so the visible and minimised bits
    // set by the steps above are kept.
    ws.SetStyle(plain, ws.GetStyle(plain) & ~WS_MAXIMIZEBOX);
    Check((ws.GetStyle(plain) & WS_MAXIMIZEBOX) == 0, "setstyle");

    if (ws.HasLayeredWindows()) {
        const HWND topmost = byName("topmost");
        const WindowHandle top = ToHandle(topmost);
        Check(ws.SetLayeredAlpha(top, 128), "layered.set");
        BYTE alpha = 0;
        DWORD flags = 0;
        // Read back through the Win32 call itself rather than the interface under test. LWA_ALPHA
        // has to be set as well, because the alpha value has no meaning without it.
        Check((ws.GetExStyle(top) & ws::kExStyleLayered) && GetLayeredWindowAttributes(topmost, nullptr, &alpha, &flags) &&
                  alpha == 128 && (flags & LWA_ALPHA),
              "layered.readback", "alpha " + std::to_string(alpha));
    } else {
        // Lacking layered windows counts as a failure here, not as a skipped check.
        Check(false, "layered.available");
    }

    // Gone windows fail quietly with zero values.
    const HWND gone = byName("hidden");
    // The handle value is kept in `made` and used below on purpose, to see what the interface does
    // with a window that no longer exists.
    DestroyWindow(gone);
    // Starts with nonzero sides so that the check proves a failed read clears the rectangle, not
    // just that it left it alone.
    Rect none{1, 2, 3, 4};
    Check(!ws.GetWindowRect(ToHandle(gone), none) && none == Rect{}, "gone.rect");
    CheckText(ws.GetClassName(ToHandle(gone)), "", "gone.class");
    Check(!ws.ShowWindow(ToHandle(gone), ws::kShow), "gone.show-fails");
    Check(!ws.SetWindowPos(ToHandle(gone), 0, 0, 0, 0, 0, ws::kSwpNoSize), "gone.move-fails");

    // WM_CLOSE is posted, not sent: it arrives at the next pump.
    static bool closed;
    // The flag is static because the window procedure below is a lambda without captures; it must
    // be reset here since a static keeps its value between calls.
    closed = false;
    const HWND closing = byName("popup");
    // Replaces the window's procedure. The unary plus turns the captureless lambda into a plain
    // function pointer, which is what GWLP_WNDPROC needs.
    SetWindowLongPtrW(closing, GWLP_WNDPROC,
                      reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
                          // Returning here without calling DefWindowProcW keeps the window alive,
                          // since the default handling of WM_CLOSE destroys it. The cleanup loop
                          // removes it later.
                          if (m == WM_CLOSE) {
                              closed = true;
                              return 0;
                          }
                          return DefWindowProcW(h, m, w, l);
                      }));
    // A sent message would have run the procedure before PostClose returned, so a flag that is
    // still false tells posting from sending.
    Check(ws.PostClose(ToHandle(closing)) && !closed, "close.posted");
    Pump(50);
    Check(closed, "close.arrived");

    // Windows destroyed by the checks, such as "hidden", are skipped. Owned windows go before
    // their owner, whose destruction would take them with it.
    for (HWND hwnd : made)
        if (IsWindow(hwnd)) DestroyWindow(hwnd);
    DestroyWindow(owner);
}

// The shared expectations of the window snapshot (the sim runs the same
// table): windows made as each case says, then TakeWindowSnapshot over the
// real system.
void CheckSnapshot(win32::Win32Platform& p) {
    // Hidden owner for the cases marked as owned.
    const HWND owner = CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                       GetModuleHandleW(nullptr), nullptr);
    std::vector<HWND> made;
    for (const contract::SnapshotCase& c : contract::SnapshotCases()) {
        const std::wstring className = win32::Widen(c.className);
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = className.c_str();
        RegisterClassExW(&wc);
        const std::wstring title = win32::Widen(c.title);
        // One entry is added per case even when creation fails, which keeps made[k] in step with
        // SnapshotCases()[k].
        made.push_back(CreateWindowExW(c.exStyle, className.c_str(), title.c_str(), c.style, 300, 300, 160, 100,
                                       c.owned ? owner : nullptr, nullptr, wc.hInstance, nullptr));
    }
    Pump(50);
    App app(p.platform());
    auto list = std::make_unique<WindowList>();
    // Only the first `count` entries of the list belong to this snapshot; the lookup below stops
    // there.
    const int count = TakeWindowSnapshot(app.ws(), app.ui(), *list, 0);
    for (size_t k = 0; k < made.size(); ++k) {
        const contract::SnapshotCase& c = contract::SnapshotCases()[k];
        const std::string n = std::string("snapshot.") + c.name;
        // Searched by handle, because the snapshot covers the whole desktop and not just the
        // windows made here.
        const WindowEntry* entry = nullptr;
        for (int i = 0; i < count; ++i)
            if ((*list)[static_cast<size_t>(i)].Handle == ToHandle(made[k])) entry = &(*list)[static_cast<size_t>(i)];
        Check((entry != nullptr) == c.inSnapshot, n + ".listed");
        // With no entry there is nothing to compare, and an entry that should not be listed has
        // already been reported by the check above.
        if (!entry || !c.inSnapshot) continue;
        CheckText(entry->Title, c.expectedTitle, n + ".title");
        CheckText(entry->ClassName, c.className, n + ".class");
        CheckEq(static_cast<int>(entry->Flags), static_cast<int>(c.expectedFlags), n + ".flags");
        CheckEq(entry->ProcessId, static_cast<uint32_t>(GetCurrentProcessId()), n + ".pid");
        // A system that cannot say (Wine: no window manager attribute, no
        // virtual-desktop shell object) keeps every window shown.
        Check(!entry->Withdrawn, n + ".not-withdrawn");
    }
    // Null entries from failed creations are left out.
    for (HWND hwnd : made)
        if (hwnd) DestroyWindow(hwnd);
    DestroyWindow(owner);
}

// The screen as the logic measures it on the real system: the maximised
// measuring window gives the work area. The sim runs the same expectations.
void CheckScreenMeasure(win32::Win32Platform& p) {
    // A fresh App, so the metrics compared below come from the measurement made here.
    App app(p.platform());
    // Only the measurement: loading the icon window must not start the program.
    app.form1().Load = nullptr;
    CheckScreenSize(app, "screen size check of ORVANE");
    // The expected figures are fixed in the shared table and do not come from the command line.
    // The system must therefore really have that screen and taskbar, which is why wmain runs this
    // test only when a work area was given.
    const contract::ScreenCase& c = contract::kWineScreen;
    CheckEq(app.state.metrics.ScreenSize.w, c.expectedScreenSize.w, "measure.screen.w");
    CheckEq(app.state.metrics.ScreenSize.h, c.expectedScreenSize.h, "measure.screen.h");
    CheckEq(app.state.metrics.TwipsPerPixel.x, c.expectedTwipsPerPixel.x, "measure.twips.x");
    CheckEq(app.state.metrics.TwipsPerPixel.y, c.expectedTwipsPerPixel.y, "measure.twips.y");
    CheckEq(app.state.metrics.WorkArea.left, c.expectedWorkArea[0], "measure.workarea.left");
    CheckEq(app.state.metrics.WorkArea.top, c.expectedWorkArea[1], "measure.workarea.top");
    CheckEq(app.state.metrics.WorkArea.width, c.expectedWorkArea[2], "measure.workarea.width");
    CheckEq(app.state.metrics.WorkArea.height, c.expectedWorkArea[3], "measure.workarea.height");
    // One monitor: the screen with its work area, as the sim models it.
    const std::vector<MonitorInfo>& monitors = app.state.metrics.Monitors;
    // The size test must stay first: it keeps monitors[0] from being read in an empty list.
    Check(monitors.size() == 1 && monitors[0].area == Rect{0, 0, c.screen.w, c.screen.h} &&
              monitors[0].work == c.workAreaPixels && monitors[0].primary,
          "measure.monitors", std::to_string(monitors.size()) + " monitors");
    CheckEq(app.state.metrics.DesktopOrigin.x, 0, "measure.origin.x");
    CheckEq(app.state.metrics.DesktopOrigin.y, 0, "measure.origin.y");
    // The measurement works through a window of its own, and that window must not outlive it.
    Check(!p.ws.FindWindow("Orvane_frmDeskSize", ""), "measure.window-gone");
}

// Asks for the executable's name in two independent ways and requires both to work. Just the end
// of the name is compared, ignoring case, so a bare file name and a full path are equally
// accepted.
void CheckProcessNames(win32::Win32WindowSystem& ws, uint32_t pid, const std::string& exe, const std::string& label) {
    Check(ws.HasToolhelp(), label + ".toolhelp.available");
    Check(ws.HasPsapi(), label + ".psapi.available");
    const std::string byToolhelp = ws.ExeNameByToolhelp(pid), byPsapi = ws.ExeNameByPsapi(pid);
    Check(EndsWith(byToolhelp, exe), label + ".toolhelp", "got \"" + byToolhelp + "\"");
    Check(EndsWith(byPsapi, exe), label + ".psapi", "got \"" + byPsapi + "\"");
}

// Checks a window of another process, including changes that its own thread has to carry out. The
// index counts from 1 and is part of the expected title, so targets must be given in the order of
// their titles: the first must be "orvtest-1".
void CheckTarget(win32::Win32WindowSystem& ws, WindowHandle h, uint32_t pid, int index) {
    const std::string n = "target" + std::to_string(index);
    Check(ws.IsWindow(h), n + ".exists");
    CheckText(ws.GetClassName(h), "OrvTestWindow", n + ".class");
    CheckText(ws.GetWindowText(h), "orvtest-" + std::to_string(index), n + ".title");
    CheckEq(ws.GetWindowProcessId(h), pid, n + ".pid");
    Check(ws.GetWindowThreadId(h) != ws.GetCurrentThreadId(), n + ".other-thread");
    Check((ws.GetStyle(h) & ws::kStyleVisible) && ws.IsWindowVisible(h), n + ".visible");
    Check(!ws.IsHungAppWindow(h), n + ".not-hung");
    Rect before, after;
    // Kept to compare the width after the move and to put the window back afterwards.
    ws.GetWindowRect(h, before);
    // The index shifts the destination, so target 1 goes to x = -2999 and target 2 to -2998. The
    // unchanged width shows that the size flag was respected.
    Check(ws.SetWindowPos(h, 0, -3000 + index, 2000, 0, 0, ws::kSwpNoSize | ws::kSwpNoZOrder | ws::kSwpNoActivate) &&
              ws.GetWindowRect(h, after) && after.left == -3000 + index && after.top == 2000 &&
              after.Width() == before.Width(),
          n + ".cross-process-move");
    ws.SetWindowPos(h, 0, before.left, before.top, 0, 0, ws::kSwpNoSize | ws::kSwpNoZOrder | ws::kSwpNoActivate);
    CheckProcessNames(ws, pid, "orvtest.exe", n + ".exe");

    // The queued forms return at once and land when the owner gets to them.
    auto eventually = [](auto done) {
        for (int i = 0; i < 300 && !done(); ++i) Sleep(10);
        return done();
    };
    // The destination differs from both the original place and the earlier direct move, so only
    // the queued request can satisfy the wait.
    Check(ws.SetWindowPos(h, 0, -2000, 1500, 0, 0,
                          ws::kSwpNoSize | ws::kSwpNoZOrder | ws::kSwpNoActivate | ws::kSwpAsyncWindowPos) &&
              eventually([&] { return ws.GetWindowRect(h, after) && after.left == -2000 && after.top == 1500; }),
          n + ".queued-move");
    ws.SetWindowPos(h, 0, before.left, before.top, 0, 0, ws::kSwpNoSize | ws::kSwpNoZOrder | ws::kSwpNoActivate);
    // The request may return before the window has changed, so its visibility is polled instead of
    // read once.
    Check(ws.ShowWindowAsync(h, ws::kShowHide) && eventually([&] { return !ws.IsWindowVisible(h); }), n + ".queued-hide");
    Check(ws.ShowWindowAsync(h, ws::kShowNA) && eventually([&] { return ws.IsWindowVisible(h); }), n + ".queued-show");
    const uint32_t style = ws.GetStyle(h);
    // Clears a single bit of the saved style. The comparison below covers the whole word, so a
    // change to another bit would also be noticed.
    ws.SetStyleNoWait(h, style & ~ws::kStyleThickFrame);
    Check(eventually([&] { return ws.GetStyle(h) == (style & ~ws::kStyleThickFrame); }), n + ".style-beside");
    // Writes the saved style back, leaving the target as it was found.
    ws.SetStyleNoWait(h, style);
    Check(eventually([&] { return ws.GetStyle(h) == style; }), n + ".style-back");
}

// Expectations come from the command line, and each one left at zero or null is skipped. The
// checks outside those conditions run on whatever system is present.
void CheckMetrics(win32::Win32WindowSystem& ws, Size screen, const Rect* workArea, int dpi, int codePage) {
    if (screen.w) {
        CheckEq(ws.GetSystemMetrics(ws::kSmCxScreen), screen.w, "metrics.cxscreen");
        CheckEq(ws.GetSystemMetrics(ws::kSmCyScreen), screen.h, "metrics.cyscreen");
    }
    if (workArea) {
        // The logic measures the work area as the screen less the taskbar.
        RECT work{};
        // Asked of Windows directly, as a check that the machine is set up as the caller claims.
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        Check(win32::ToRect(work) == *workArea, "metrics.workarea",
              std::to_string(work.left) + "," + std::to_string(work.top) + "," + std::to_string(work.right) + "," +
                  std::to_string(work.bottom));
        // The taskbar must fill the strip from the bottom of the work area to the bottom of the
        // screen. On an 800 x 600 screen with a work area ending at 570 it has to span 570 to 600.
        // The height comes from --screen, so --workarea needs that option too.
        const WindowHandle tray = ws.FindWindow("Shell_TrayWnd", "");
        Rect r;
        Check(tray && ws.GetWindowRect(tray, r) && r.top == workArea->bottom && r.bottom == screen.h, "metrics.taskbar");
    }
    if (dpi) {
        const Size d = ws.GetScreenDpi();
        Check(d == Size{dpi, dpi}, "metrics.dpi", std::to_string(d.w) + "x" + std::to_string(d.h));
    }
    Check(ws.GetDoubleClickTime() > 0, "metrics.doubleclick");
    const OsVersion v = ws.GetVersion();
    // Platform 2 is the Windows NT family, and major version 5 begins with Windows 2000.
    Check(v.platformId == 2 && v.major >= 5, "version", std::to_string(v.major) + "." + std::to_string(v.minor));
    if (codePage) {
        CheckEq(ws.AnsiCodePage(), static_cast<uint32_t>(codePage), "ansi.codepage");
        if (codePage == 932) {
            const std::string utf8 = "\xe4\xbb\xae\xe6\x83\xb3\xe7\x94\xbb\xe9\x9d\xa2 A";  // 仮想画面 A
            // The four kanji shrink from three bytes each in UTF-8 to two each in cp932, so 14
            // bytes become 10, with the blank and the A unchanged.
            const std::string sjis = ws.Utf8ToAnsi(utf8);
            CheckText(sjis, "\x89\xbc\x91\x7a\x89\xe6\x96\xca A", "ansi.to-cp932");
            CheckText(ws.AnsiToUtf8(sjis), utf8, "ansi.round-trip");
            // Widths are counted in code page bytes: a kanji or full-width letter takes two, ASCII
            // and half-width kana one. The accented letter below has no place in cp932 and is
            // expected to count as one.
            CheckEq(ws.AnsiCharWidth(U'\u4eee'), 2, "ansi.width.kanji");
            CheckEq(ws.AnsiCharWidth(U'A'), 1, "ansi.width.ascii");
            CheckEq(ws.AnsiCharWidth(U'\uff21'), 2, "ansi.width.fullwidth-latin");
            CheckEq(ws.AnsiCharWidth(U'\uff71'), 1, "ansi.width.halfwidth-kana");
            CheckEq(ws.AnsiCharWidth(U'\u00e9'), 1, "ansi.width.unmapped");
        }
    }
    // Reads the live keyboard, so the key must not be held down while the test runs.
    Check(!ws.IsAltGrHeld(), "keys.no-altgr-when-nothing-held");
}

// One file is carried through a chain of states, and each step relies on the contents, name and
// attributes left by the one before. Inserting or reordering steps means following which file
// holds which text.
void CheckFiles(win32::Win32FileSystem& fs) {
    wchar_t exe[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, exe, MAX_PATH);
    const std::string exePath = win32::Narrow(exe, n);
    // The comparison is exact, so the program must be run under the name orv_contract.exe.
    CheckText(fs.JoinPath(fs.ProgramFolder(), "orv_contract.exe"), exePath, "files.program-folder");

    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // The katakana in the folder name sends every path below through the conversion between UTF-8
    // and UTF-16.
    const std::string folder = fs.JoinPath(win32::Narrow(std::wstring(temp)), "orv-contract-\xe3\x83\x86\xe3\x82\xb9\xe3\x83\x88");
    // The result is ignored because the folder may already exist from an interrupted run; the
    // delete below then clears the old file.
    CreateDirectoryW(win32::Widen(folder).c_str(), nullptr);
    const std::string path = fs.JoinPath(folder, "settings.ini");
    fs.DeleteFile(path);
    std::string bytes;
    Check(!fs.Exists(path) && !fs.ReadFile(path, bytes), "files.missing");
    Check(fs.WriteFile(path, "first\r\n") && fs.ReadFile(path, bytes) && bytes == "first\r\n", "files.write-read");
    // The explicit length of 8 (six letters, a NUL and an x) keeps the NUL in the contents, so
    // handling them as a C string would lose the end and fail the comparison.
    Check(fs.ReplaceFile(path, std::string("second\0x", 8)) && fs.ReadFile(path, bytes) &&
              bytes == std::string("second\0x", 8),
          "files.replace");
    Check(!fs.Exists(path + ".tmp"), "files.replace-leaves-no-temp");
    // The attribute stays on this file through the next steps and follows it when it is renamed.
    SetFileAttributesW(win32::Widen(path).c_str(), FILE_ATTRIBUTE_READONLY);
    Check(fs.IsReadOnly(path), "files.readonly");
    Check(!fs.ReplaceFile(path, "third") && fs.ReadFile(path, bytes) && bytes == std::string("second\0x", 8),
          "files.replace-readonly-fails-and-keeps");
    Check(!fs.Exists(path + ".tmp"), "files.failed-replace-leaves-no-temp");
    // SaveFile reports why it failed, whereas the boolean calls above just say that they did.
    Check(fs.SaveFile(path, "third") == SaveOutcome::CannotOpen, "files.save-readonly-cannot-open");
    // A read-only file can be renamed (where it cannot be deleted), and a
    // read-only target is not replaced: both files stay as they were.
    const std::string aside = path + ".aside";
    // From here the read-only file with the second text lives under the aside name, and the
    // original name is free for a new, writable file.
    Check(fs.RenameFile(path, aside) && !fs.Exists(path) && fs.IsReadOnly(aside), "files.rename-readonly");
    Check(fs.WriteFile(path, "fourth"), "files.write-again");
    Check(!fs.RenameFile(path, aside) && fs.ReadFile(path, bytes) && bytes == "fourth" && fs.ReadFile(aside, bytes) &&
              bytes == std::string("second\0x", 8),
          "files.rename-onto-readonly-keeps-both");
    // With the attribute gone the same rename that was just refused must succeed, so the attribute
    // alone was the obstacle.
    SetFileAttributesW(win32::Widen(aside).c_str(), FILE_ATTRIBUTE_NORMAL);
    Check(fs.RenameFile(path, aside) && !fs.Exists(path) && fs.ReadFile(aside, bytes) && bytes == "fourth",
          "files.rename-replaces");
    // Returns the file to its usual name, now holding "fourth", which the lock test expects to
    // find there.
    Check(fs.RenameFile(aside, path), "files.rename-back");
    {
        // Held open by another program without sharing: it cannot be opened
        // for writing, and the old contents stay.
        win32::UniqueKernelHandle held(
            CreateFileW(win32::Widen(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        // The handle was opened with share mode 0, so Windows refuses further opens of the file,
        // even from this process, until it is closed. Without this check the next one could fail
        // for a different reason.
        Check(static_cast<bool>(held), "files.lock");
        Check(fs.SaveFile(path, "fifth") == SaveOutcome::CannotOpen, "files.save-locked-cannot-open");
        // Must come before the read below: share mode 0 shuts out readers as well as writers.
        held.Reset();
        Check(fs.ReadFile(path, bytes) && bytes == "fourth" && !fs.Exists(path + ".tmp"), "files.save-locked-keeps");
    }
    // Windows will not delete a read-only file, so the attributes are made normal before the file
    // is copied and both are deleted.
    SetFileAttributesW(win32::Widen(path).c_str(), FILE_ATTRIBUTE_NORMAL);
    Check(fs.CopyFile(path, path + ".bak") && fs.Exists(path + ".bak"), "files.copy");
    Check(fs.DeleteFile(path) && fs.DeleteFile(path + ".bak") && !fs.Exists(path), "files.delete");
    // Works only on an empty folder, so it depends on the deletes above and on the aside file
    // having been renamed back.
    RemoveDirectoryW(win32::Widen(folder).c_str());
}

// A form with one control of each kind the program uses, through the backend.
class ContractForm : public ui::Form {
public:
    // The name given here reappears in the native class name, which CheckToolkit expects to be
    // "Orvane_Contract".
    explicit ContractForm(ui::Backend& b) : ui::Form(b, "Contract") {}
    // The controls are initialised in the order written, after the Form base is complete, so *this
    // can already serve as their parent.
    ui::TextBox txt{*this, "txt"};
    ui::CheckBox chk{*this, "chk"};
    ui::Button cmd{*this, "cmd"};
    ui::ScrollBar bar{*this, "bar", ui::ScrollBar::Orientation::Horizontal};
    ui::ListBox lst{*this, "lst"};
    ui::PictureBox pct{*this, "pct"};
    ui::Timer tmr{*this, "tmr"};
};

// An icon drawn with DrawIconEx(DI_NORMAL) over a fill, 0x00RRGGBB pixels.
std::vector<uint32_t> DrawnOver(HICON icon, int size, uint32_t fill) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = size;
    // A negative height makes the rows run from top to bottom, so the pixel at x, y is element y *
    // size + x.
    info.bmiHeader.biHeight = -size;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP section = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    // Stays empty when a drawing surface could not be made.
    std::vector<uint32_t> out;
    if (dc && section && bits) {
        HGDIOBJ old = SelectObject(dc, section);
        auto* px = static_cast<uint32_t*>(bits);
        std::fill(px, px + size * size, fill);
        DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
        // GDI may batch its drawing, so it has to be finished before the pixels are read straight
        // from memory.
        GdiFlush();
        out.assign(px, px + size * size);
        // A bitmap cannot be deleted while it is selected into a device context, so the old one
        // goes back first.
        SelectObject(dc, old);
    }
    if (section) DeleteObject(section);
    if (dc) DeleteDC(dc);
    return out;
}

// 16 x 16 icons: one masked (left half opaque red, right half clear), one
// with an alpha channel (half-covered blue); `alpha` picks which.
HICON MakeIcon(bool alpha) {
    constexpr int n = 16;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = n;
    // Top-down rows again, so the pixel loop below can count y from the top.
    info.bmiHeader.biHeight = -n;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP color = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (!color || !bits) return nullptr;
    auto* px = static_cast<uint32_t*>(bits);
    // One bit per pixel and 16 pixels make two bytes a row, 32 bytes in total. Zero bits mean that
    // the colour bitmap is shown there.
    std::vector<uint8_t> mask(static_cast<size_t>(2 * n), 0);  // 16 bits a row
    // The alpha icon has the same pixel throughout, with an alpha byte of 0x80, or 128 of 255. In
    // the masked icon the alpha bytes are zero, so the mask decides what is visible.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) px[y * n + x] = alpha ? 0x80000080u : (x < 8 ? 0x00FF0000u : 0x00000000u);
    // The second byte of a row covers x from 8 to 15. Set mask bits keep the screen, and the
    // colour is then XORed in; it has to be black there, as the loop above leaves it, or the
    // background would be altered.
    if (!alpha)
        for (int y = 0; y < n; ++y) mask[static_cast<size_t>(2 * y + 1)] = 0xFF;  // right half: the screen shows through
    HBITMAP maskBitmap = CreateBitmap(n, n, 1, 1, mask.data());
    ICONINFO ii{};
    ii.fIcon = TRUE;
    ii.hbmColor = color;
    ii.hbmMask = maskBitmap;
    // CreateIconIndirect copies both bitmaps, so they can be deleted straight away. The icon
    // belongs to the caller, who has to destroy it.
    HICON icon = CreateIconIndirect(&ii);
    DeleteObject(color);
    DeleteObject(maskBitmap);
    return icon;
}

// The map draws an icon from its rasterised picture over its own background:
// that must look as DrawIconEx over the same background.
void CheckIcons() {
    constexpr int n = 16;
    constexpr uint32_t kGrey = 0x00606060;
    for (bool alpha : {false, true}) {
        const std::string name = alpha ? "icon.alpha" : "icon.mask";
        HICON icon = MakeIcon(alpha);
        Image picture;
        // The short-circuit keeps a null icon from reaching the rasteriser, and both failures are
        // then reported under one check.
        const bool ok = icon && win32::RasteriseIconHandle(icon, n, picture);
        Check(ok, name + ".rasterised");
        if (!ok) continue;
        // The same grey as kGrey, written in the Image's own colour form; the two must stay equal
        // for the comparison to mean anything.
        Image onGrey(n, n, Rgb(0x60, 0x60, 0x60));
        onGrey.DrawOver(picture, 0, 0);
        const std::vector<uint32_t> direct = DrawnOver(icon, n, kGrey);
        // The largest difference found in any one channel over all 256 pixels, so a single wrong
        // pixel is enough to fail.
        int worst = 0;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Laid out as 0x00RRGGBB: the shifts by 16, 8 and 0 pick out red, green and blue
                // to compare with the Image's accessors.
                const uint32_t d = direct[static_cast<size_t>(y * n + x)];
                const Color c = onGrey.GetPixel(x, y);
                worst = std::max({worst, std::abs(static_cast<int>(RedOf(c)) - static_cast<int>((d >> 16) & 0xFF)),
                                  std::abs(static_cast<int>(GreenOf(c)) - static_cast<int>((d >> 8) & 0xFF)),
                                  std::abs(static_cast<int>(BlueOf(c)) - static_cast<int>(d & 0xFF))});
            }
        // A margin of 3 steps in 255 allows for different rounding when the two ways blend.
        Check(worst <= 3, name + ".as_drawn", "largest channel difference " + std::to_string(worst));
        if (!alpha) {
            // The icon is red for x below 8, so x = 2 samples the opaque half and x = 12 the clear
            // one.
            Check(picture.Alpha(2, 8) == 255 && picture.GetPixel(2, 8) == Rgb(0xFF, 0, 0), name + ".opaque_half");
            Check(picture.Alpha(12, 8) == 0, name + ".clear_half");
        }
        DestroyIcon(icon);
    }
}

// Wine gives every monitor one DPI, so a message naming another DPI can only
// be a made-up one, and is ignored; what the system's message leads to is
// then asked of the toolkit directly: the window takes the suggested rectangle, the controls' places
// follow the new DPI, the form keeps its twips and hears of it once. The
// same DPI again changes nothing; back at the system's DPI all is as before.
void CheckDpiChange(win32::Win32Platform& p) {
    win32::Win32WindowSystem& ws = p.ws;
    const int system = ws.GetScreenDpi().w;
    // Half as much again: 96 becomes 144.
    const int larger = system * 3 / 2;
    ContractForm form(p.ui);
    // Scaling the twips by 96 / system puts the corner near pixel 100, 100 at whatever DPI the
    // system has. At 144 DPI, 1000 twips at 10 per pixel give 100.
    form.Move(1500 * 96 / system, 1500 * 96 / system, 6000, 4500);
    form.txt.Move(300, 300, 1500, 600);  // 20, 20, 100 x 40 pixels at 96
    int heard = 0;
    form.DpiChanged = [&] { ++heard; };
    form.Show();
    Pump(50);
    const HWND hwnd = ToHwnd(form.hWnd());
    const auto windowRect = [&] {
        Rect r;
        ws.GetWindowRect(form.hWnd(), r);
        return r;
    };
    // The control's place relative to the client area, so that moving the form or resizing its
    // frame does not disturb the comparison.
    const auto controlInClient = [&] {
        Rect r;
        ws.GetWindowRect(form.txt.hWnd(), r);
        POINT origin{0, 0};
        ClientToScreen(hwnd, &origin);
        return r.Offset(-origin.x, -origin.y);
    };
    const auto show = [](const Rect& r) {
        return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," + std::to_string(r.bottom);
    };
    const Rect before = windowRect();
    const Rect controlBefore = controlInClient();
    // Sizes in twips, which should survive the change of DPI while the pixel sizes grow.
    const int32_t width = form.Width(), height = form.Height();
    CheckEq(form.Dpi().w, system, "dpi.form-starts-at-system");

    // What the system suggests: the same corner, the size scaled by the ratio.
    const Rect grown{before.left, before.top, before.left + before.Width() * 3 / 2, before.top + before.Height() * 3 / 2};
    // A made-up message names a DPI the window is not at (Wine keeps one DPI
    // for every window): it changes nothing, nor is its rectangle read.
    RECT forged{grown.left, grown.top, grown.right, grown.bottom};
    SendMessageW(hwnd, WM_DPICHANGED, MAKEWPARAM(larger, larger), reinterpret_cast<LPARAM>(&forged));
    // The second message carries an address that cannot be read. Getting past this call shows that
    // the pointer was not followed.
    SendMessageW(hwnd, WM_DPICHANGED, MAKEWPARAM(larger, larger), static_cast<LPARAM>(0x10));
    Pump(20);
    CheckEq(form.Dpi().w, system, "dpi.forged-ignored");
    CheckEq(heard, 0, "dpi.forged-no-event");
    Check(windowRect() == before, "dpi.forged-rect-kept", show(windowRect()));

    // What a genuine change leads to, once told apart from a forged one.
    const auto send = [&](int dpi, const Rect& r) {
        // Passes the DPI for both axes and the rectangle by address, then pumps briefly so that
        // messages queued by the resize are handled before the checks.
        p.ui.TakeDpi(form, Size{dpi, dpi}, &r);
        Pump(20);
    };
    send(larger, grown);
    CheckEq(form.Dpi().w, larger, "dpi.form-takes-new");
    CheckEq(heard, 1, "dpi.event-once");
    Check(windowRect() == grown, "dpi.suggested-rect-applied", show(windowRect()) + " want " + show(grown));
    // The size in pixels is a whole number, so converting back may be slightly off. The margin of
    // 15 twips is one pixel at 96 DPI.
    Check(std::abs(form.Width() - width) <= 15 && std::abs(form.Height() - height) <= 15, "dpi.twips-kept",
          std::to_string(form.Width()) + "x" + std::to_string(form.Height()));
    // 300, 300, 1500 x 600 twips at 1.5 times the system's DPI.
    const double k = 1440.0 / larger;
    const Rect wantControl{static_cast<int32_t>(std::lround(300 / k)), static_cast<int32_t>(std::lround(300 / k)),
                           static_cast<int32_t>(std::lround(300 / k) + std::lround(1500 / k)),
                           static_cast<int32_t>(std::lround(300 / k) + std::lround(600 / k))};
    Check(controlInClient() == wantControl, "dpi.control-placed-for-new", show(controlInClient()) + " want " + show(wantControl));

    // Repeats the change with nothing new in it, so the count of events must stay at 1.
    send(larger, grown);
    CheckEq(heard, 1, "dpi.same-dpi-no-event");
    Check(windowRect() == grown, "dpi.same-dpi-rect-kept", show(windowRect()));

    // Returns with the rectangle saved at the start. Comparing with the saved values shows that
    // rounding has not built up over the round trip.
    send(system, before);
    CheckEq(form.Dpi().w, system, "dpi.back-to-system");
    CheckEq(heard, 2, "dpi.event-on-return");
    Check(windowRect() == before, "dpi.back.rect", show(windowRect()) + " want " + show(before));
    Check(controlInClient() == controlBefore, "dpi.back.control", show(controlInClient()) + " want " + show(controlBefore));
    CheckEq(form.Width(), width, "dpi.back.width-twips");
    form.ReleaseWindow();
}

// Drives a form with real native controls in both directions: changes made through the toolkit
// must show in the native control, and messages sent to the native side must reach the model. The
// event counters add up from step to step, so an extra step changes the later expected counts.
void CheckToolkit(win32::Win32Platform& p) {
    win32::Win32Toolkit& ui = p.ui;
    win32::Win32WindowSystem& ws = p.ws;
    // There are 1440 twips to the inch, so 96 DPI gives 15 twips per pixel.
    CheckEq(ui.TwipsPerPixelX(), 1440.0 / ws.GetScreenDpi().w, "ui.twips-per-pixel");
    ContractForm form(ui);
    form.SetCaption("\xe5\xa5\x91\xe7\xb4\x84");  // 契約
    form.Move(1500, 1500, 6000, 4500);
    form.txt.Move(150, 150, 1500, 300);
    form.chk.Move(150, 600, 1500, 300);
    form.cmd.Move(150, 1050, 1500, 375);
    form.bar.Move(150, 1500, 3000, 255);
    form.lst.Move(150, 1800, 1500, 900);
    form.pct.Move(3000, 150, 600, 600);
    form.pct.Picture().Resize(40, 40, Rgb(255, 0, 0));
    int changes = 0, clicks = 0, presses = 0, barChanges = 0, ticks = 0, listClicks = 0;
    bool unloaded = false;
    form.txt.Change = [&] { ++changes; };
    form.chk.Click = [&] { ++clicks; };
    form.cmd.Click = [&] { ++presses; };
    form.bar.Change = [&] { ++barChanges; };
    form.lst.Click = [&] { ++listClicks; };
    form.tmr.Tick = [&] { ++ticks; };
    form.Unload = [&](bool&) { unloaded = true; };
    // Creates the native windows without showing them; the handles read below exist from here on.
    form.LoadForm();
    const WindowHandle h = form.hWnd();
    CheckText(ws.GetClassName(h), "Orvane_Contract", "ui.form.class");
    CheckText(ws.GetWindowText(h), "\xe5\xa5\x91\xe7\xb4\x84", "ui.form.caption");
    Check(!ws.IsWindowVisible(h), "ui.form.hidden-until-shown");
    Rect r;
    // The figures are those of 96 DPI: 1500 / 15 is 100, (1500 + 6000) / 15 is 500 and (1500 +
    // 4500) / 15 is 400.
    Check(ws.GetWindowRect(h, r) && r == Rect{100, 100, 500, 400}, "ui.form.twips-to-pixels",
          std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," + std::to_string(r.bottom));
    Check(form.ScaleWidth() > 0 && form.ScaleWidth() < form.Width(), "ui.form.client-size");
    form.Show();
    Pump(50);
    Check(ws.IsWindowVisible(h), "ui.form.shown");

    const HWND edit = ToHwnd(form.txt.hWnd());
    CheckText(ws.GetClassName(form.txt.hWnd()), "Edit", "ui.text.native-class");
    form.txt.SetText("abc");
    CheckEq(changes, 1, "ui.text.set-raises-change-once");
    SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"\u3042xyz"));
    CheckText(form.txt.Text(), "\xe3\x81\x82xyz", "ui.text.user-edit-reaches-model");
    CheckEq(changes, 2, "ui.text.user-edit-raises-change");

    const HWND check = ToHwnd(form.chk.hWnd());
    SendMessageW(check, BM_CLICK, 0, 0);
    Check(form.chk.Value() == 1 && clicks == 1 && SendMessageW(check, BM_GETCHECK, 0, 0) == BST_CHECKED, "ui.check.click");
    // Setting the value from code is expected to raise Click too, which brings the count from 1 to
    // 2.
    form.chk.SetValue(0);
    Check(clicks == 2 && SendMessageW(check, BM_GETCHECK, 0, 0) == BST_UNCHECKED, "ui.check.set-value");

    SendMessageW(ToHwnd(form.cmd.hWnd()), BM_CLICK, 0, 0);
    CheckEq(presses, 1, "ui.button.press");
    form.cmd.SetEnabled(false);
    Check(!IsWindowEnabled(ToHwnd(form.cmd.hWnd())), "ui.button.disable");

    const HWND bar = ToHwnd(form.bar.hWnd());
    form.bar.SetRange(0, 100);
    form.bar.SetValue(40);
    CheckEq(GetScrollPos(bar, SB_CTL), 40, "ui.scroll.value-to-native");
    // A native scroll bar reports to its parent, so the message goes to the form, with the bar's
    // handle saying which one moved.
    SendMessageW(ToHwnd(h), WM_HSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(bar));
    // One change came from SetValue(40) and the second from this line step; SetRange is expected
    // to raise none.
    Check(form.bar.Value() == 41 && GetScrollPos(bar, SB_CTL) == 41 && barChanges == 2, "ui.scroll.line");
    form.bar.SetRange(100, 0);  // runs backwards: the thumb shows the distance from min
    form.bar.SetValue(75);
    // In a range running from 100 to 0, the value 75 lies 25 steps from the start.
    CheckEq(GetScrollPos(bar, SB_CTL), 25, "ui.scroll.reversed-range");

    form.lst.AddItem("one");
    form.lst.AddItem("\xe4\xba\x8c");  // 二
    form.lst.SetListIndex(1);
    Check(SendMessageW(ToHwnd(form.lst.hWnd()), LB_GETCOUNT, 0, 0) == 2 &&
              SendMessageW(ToHwnd(form.lst.hWnd()), LB_GETCURSEL, 0, 0) == 1 && listClicks == 1,
          "ui.list.items-and-selection");

    // The picture shows 1:1 at the top-left of the box.
    form.pct.Refresh();
    const HDC dc = GetDC(ToHwnd(form.pct.hWnd()));
    const COLORREF px = GetPixel(dc, 5, 5);
    ReleaseDC(ToHwnd(form.pct.hWnd()), dc);
    // The sampled point lies inside the 40 x 40 red picture. GetPixel gives CLR_INVALID when the
    // point is outside the clipping region, and that is accepted because nothing can then be said
    // about the colour.
    Check(px == RGB(255, 0, 0) || px == CLR_INVALID, "ui.picture.painted", Hex(px));

    form.tmr.SetInterval(20);
    form.tmr.SetTimerEnabled(true);
    const DWORD start = GetTickCount();
    // The unsigned difference stays right when the tick count wraps.
    while (GetTickCount() - start < 300) {
        ui.PumpMessages();
        Sleep(5);
    }
    // 300 ms would allow about 15 ticks of 20 ms; asking for 3 leaves room for coarse timers and a
    // busy machine.
    Check(ticks >= 3, "ui.timer.fires", std::to_string(ticks) + " ticks");
    form.tmr.SetTimerEnabled(false);
    const int stopped = ticks;
    // Long enough for five more ticks, had the timer kept running.
    Pump(100);
    CheckEq(ticks, stopped, "ui.timer.stops");

    form.Hide();
    Check(!ws.IsWindowVisible(h), "ui.form.hide");
    // WM_CLOSE from outside unloads the form (and its native window).
    ws.PostClose(h);
    // PostClose just queues the message, so the form unloads during this pump.
    ui.PumpMessages();
    Check(unloaded && !form.IsLoaded() && !ws.IsWindow(h), "ui.form.close-unloads");

    // The single-instance mark: the first claim wins, a second one sees it.
    win32::Win32Toolkit second(ws, p.files);
    // The && fixes the order: `ui` makes its claim before `second` asks. Calling them the other
    // way round would reverse the answers.
    Check(!ui.PreviousInstance() && second.PreviousInstance(), "ui.previous-instance");
    Check(!ui.ApplicationIcon().Empty(), "ui.application-icon");
}

// Every dialog in each language, its captions measured with the system's own
// fonts at the system's DPI against the controls they are shown in.
void CheckDialogsFit(win32::Win32Platform& p) {
    App app(p.platform());
    const Size dpi = app.ui().SystemDpi();
    for (const Language language : {Language::Japanese, Language::English}) {
        const Language before = app.language;
        app.language = language;
        // Needs the language that was in force before as well as the new one, so the old value is
        // saved before app.language is overwritten.
        ApplyLanguageToWindows(app, before);
        const std::string name = std::string("fit.") + ui::LanguageCode(language) + "." + std::to_string(dpi.w);
        const std::vector<std::string> problems = test::DialogFitProblems(app, dpi);
        // Each problem becomes a failure of its own under the same name, so one language can add
        // several to the exit code; a language without problems prints a single PASS.
        for (const std::string& problem : problems) Check(false, name, problem);
        if (problems.empty()) Check(true, name);
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    std::vector<std::pair<WindowHandle, uint32_t>> targets;
    Size screen{};
    Rect workArea{};
    bool haveWorkArea = false;
    int dpi = 0, codePage = 0;
    bool fitOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::wstring a = argv[i];
        const bool more = i + 1 < argc;
        // Takes two values, so both must be present. A --target that lacks one falls through to
        // the unknown-argument branch.
        if (a == L"--target" && i + 2 < argc) {
            // Base 0 lets the numbers be written in decimal or as hexadecimal with 0x.
            targets.emplace_back(static_cast<WindowHandle>(std::wcstoul(argv[i + 1], nullptr, 0)),
                                 static_cast<uint32_t>(std::wcstoul(argv[i + 2], nullptr, 0)));
            i += 2;
        } else if (a == L"--screen" && more) {
            std::swscanf(argv[++i], L"%dx%d", &screen.w, &screen.h);
        } else if (a == L"--workarea" && more) {
            // Counts as given only if all four numbers were read; otherwise the checks that depend
            // on it are left out.
            haveWorkArea = std::swscanf(argv[++i], L"%d,%d,%d,%d", &workArea.left, &workArea.top, &workArea.right,
                                        &workArea.bottom) == 4;
        } else if (a == L"--dpi" && more) {
            dpi = static_cast<int>(std::wcstol(argv[++i], nullptr, 10));
        } else if (a == L"--codepage" && more) {
            codePage = static_cast<int>(std::wcstol(argv[++i], nullptr, 10));
        } else if (a == L"--fit") {
            fitOnly = true;
        } else {
            std::fprintf(stderr, "orv_contract: unknown argument\n");
            // Stops before a check has run, so no RESULT line is printed.
            return 64;
        }
    }
    // Has to come before the platform and its windows, because Windows expects the DPI awareness
    // of a process to be settled before it creates a window.
    win32::EnableDpiAwareness();
    win32::Win32Platform platform;
    if (fitOnly) {
        CheckDialogsFit(platform);
        std::printf("RESULT %d failure(s)\n", g_failures);
        return g_failures;
    }
    CheckOwnWindows(platform.ws);
    CheckSnapshot(platform);
    CheckProcessNames(platform.ws, GetCurrentProcessId(), "orv_contract.exe", "self.exe");
    int index = 0;
    // The increment comes first, so the first target is number 1, as its title requires.
    for (auto [h, pid] : targets) CheckTarget(platform.ws, h, pid, ++index);
    CheckMetrics(platform.ws, screen, haveWorkArea ? &workArea : nullptr, dpi, codePage);
    if (haveWorkArea) CheckScreenMeasure(platform);
    CheckFiles(platform.files);
    CheckToolkit(platform);
    CheckDpiChange(platform);
    CheckIcons();
    CheckDialogsFit(platform);
    std::printf("RESULT %d failure(s)\n", g_failures);
    return g_failures;
}

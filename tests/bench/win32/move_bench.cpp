// The page move on the real system: the program's own ScreenMove over windows
// of another process, beside the plain loops that are the system's floor.
//
//   orv_move_bench targets N TAG        opens N windows spread over the page and
//                                       serves them; counts their moves and
//                                       paints in shared memory named by TAG
//   orv_move_bench sleeper TAG          one window whose owner sleeps 2 s when
//                                       asked (a busy program)
//   orv_move_bench run N TAG REPS       page-move trials, variants interleaved
//   orv_move_bench busy N TAG REPS      page moves with and without the sleeper asleep
//   orv_move_bench keys N TAG REPS      page moves of the running orvane.exe by a chord
//   orv_move_bench hotkeymove N TAG REPS  the chord taken here as a hotkey, straight to ScreenMove
//   orv_move_bench pagemove N TAG REPS  this process's own ScreenMove of one page
//   orv_move_bench pagewhole N TAG REPS  see below
//
// "run" prints one line per trial:
//   trial n=N variant=program|bare|floor placed_ms=... painted_ms=... unpainted=...
// placed: every window has taken both moves (away and back) and sits at its
// place; painted: also every window has painted its client area and frame
// since its last move. bare = a plain loop of SetWindowPos with SWP_NOREDRAW
// (it leaves windows unpainted, painted_ms=-1); floor = the same loop posted
// (SWP_ASYNCWINDOWPOS) and one RedrawWindow of everything.
// "busy" prints  busy n=N asleep=0|1 move_ms=... landed=0|1
// "keys" prints "armed dir=right|left" and waits for the driver to type the
// page chord to the running program; then, the moment every window is
// placed, "chord n=N dir=... armed_ms=... placed=K" (from "armed"; K windows
// where the chord puts them). The driver times
// the chord itself from the arrow's key-down: the system's key state is no
// clock here, as a key taken for a hotkey reaches it late under Wine.
// "pagemove" prints  move n=N move_ms=... whole_ms=...  (ScreenMove to every
// window placed, and to the page whole; -1: not seen within the time limit).
// "keys" and "hotkeymove" follow each "chord" line with
//   whole before_chord_ms=...  (how long before the chord's line the page was whole).
//   orv_move_bench pagewhole N TAG REPS  the page gone to whole beside the full
//                                       move, the move's order of today beside
//                                       the order of old (see RunPageWhole)
// "targets N TAG spread" spreads the windows over the 3 x 3 pages around the
// screen instead of the screen alone.
#include "platform/win32/win32_api.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "core/app.h"
#include "input/hotkeys.h"
#include "platform/win32/win32_platform.h"
#include "shell/journal_keeper.h"
#include "shell/settings_apply.h"
#include "shell/settings_file.h"
#include "tracking/window_table.h"
#include "vscreen/screen_metrics.h"
#include "vscreen/screen_move.h"

namespace {

constexpr wchar_t kTargetClass[] = L"OrvMoveBenchTarget";
constexpr int kMaxWindows = 2048;
constexpr UINT kSleepMs = 2000;

// Written by the targets' owner, read by the bench: no call to the system
// on the bench's side while it waits, so waiting costs the measured nothing.
struct Slot {
    unsigned long long hwnd;
    LONG homeX, homeY;
    volatile LONG x, y;
    volatile LONG moves;
    volatile LONG lastMove, lastPaint, lastFramePaint;  // sequence numbers
    // When the last move arrived and the first paint of client area and
    // frame after it (QueryPerformanceCounter, one clock for every process;
    // 0: not painted since).
    volatile LONGLONG movedAt, paintedAt, framePaintedAt;
};
struct Shared {
    volatile LONG seq;
    volatile LONG count;
    Slot slots[kMaxWindows];
};

Shared* g_shared = nullptr;

LONGLONG Now() {
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return t.QuadPart;
}

double MsBetween(LONGLONG from, LONGLONG to) {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return 1000.0 * static_cast<double>(to - from) / static_cast<double>(f.QuadPart);
}
UINT g_sleepMessage = 0;

Shared* OpenShared(const std::wstring& tag, bool create) {
    const std::wstring name = L"Local\\OrvMoveBench_" + tag;
    HANDLE map = create ? CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(Shared), name.c_str())
                        : OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, name.c_str());
    if (!map) return nullptr;
    // The mapping lives as long as the process: it is the whole point of it.
    return static_cast<Shared*>(MapViewOfFile(map, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(Shared)));
}

Slot* SlotOf(HWND hwnd) {
    const LONG_PTR i = GetWindowLongPtrW(hwnd, GWLP_USERDATA);
    return i > 0 && g_shared ? &g_shared->slots[i - 1] : nullptr;
}

LRESULT CALLBACK TargetProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    Slot* slot = SlotOf(hwnd);
    if (msg == g_sleepMessage && g_sleepMessage) {
        Sleep(kSleepMs);
        return 0;
    }
    switch (msg) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            FillRect(dc, &ps.rcPaint, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
            EndPaint(hwnd, &ps);
            if (slot) {
                slot->lastPaint = InterlockedIncrement(&g_shared->seq);
                if (slot->paintedAt == 0) slot->paintedAt = Now();
            }
            return 0;
        }
        case WM_NCPAINT: {
            const LRESULT r = DefWindowProcW(hwnd, msg, wp, lp);
            if (slot) {
                slot->lastFramePaint = InterlockedIncrement(&g_shared->seq);
                if (slot->framePaintedAt == 0) slot->framePaintedAt = Now();
            }
            return r;
        }
        case WM_WINDOWPOSCHANGED: {
            const auto* pos = reinterpret_cast<const WINDOWPOS*>(lp);
            if (slot && !(pos->flags & SWP_NOMOVE)) {
                slot->x = pos->x;
                slot->y = pos->y;
                slot->paintedAt = 0;
                slot->framePaintedAt = 0;
                slot->movedAt = Now();
                slot->lastMove = InterlockedIncrement(&g_shared->seq);
                InterlockedIncrement(&slot->moves);
            }
            break;
        }
        default: break;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

void RegisterTargetClass() {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = TargetProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    wc.lpszClassName = kTargetClass;
    RegisterClassExW(&wc);
}

// Windows spread over the visible page, overlapping as real ones do; or,
// `spread`, over the 3 x 3 pages around it, window i on page i % 9, so a
// page move brings one ninth into sight, takes one ninth out of it and
// moves the rest unseen.
int ServeTargets(int n, const std::wstring& tag, bool sleeper, bool spread) {
    g_shared = OpenShared(tag, true);
    if (!g_shared) return 2;
    g_sleepMessage = RegisterWindowMessageW(L"OrvMoveBenchSleep");
    RegisterTargetClass();
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    for (int i = 0; i < n && i < kMaxWindows; ++i) {
        const int pageX = spread ? i % 3 - 1 : 0, pageY = spread ? i / 3 % 3 - 1 : 0;
        const int x = sleeper ? w / 2 : pageX * w + (i * 37) % std::max(1, w - 220);
        const int y = sleeper ? h / 2 : pageY * h + (i * 53) % std::max(1, h - 160);
        // Tool windows spare the taskbar a button each.
        HWND hwnd = CreateWindowExW(WS_EX_TOOLWINDOW, kTargetClass, sleeper ? L"bench sleeper" : L"bench target",
                                    WS_OVERLAPPEDWINDOW, x, y, 200, 120, nullptr, nullptr, GetModuleHandleW(nullptr),
                                    nullptr);
        if (!hwnd) break;
        Slot& s = g_shared->slots[i];
        s.hwnd = reinterpret_cast<uintptr_t>(hwnd);
        s.homeX = x;
        s.homeY = y;
        s.x = x;
        s.y = y;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, i + 1);
        ShowWindow(hwnd, SW_SHOWNOACTIVATE);
        g_shared->count = i + 1;
    }
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
    std::printf("ready %ld\n", g_shared->count);
    std::fflush(stdout);
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    return 0;
}

// Waits a millisecond or so, serving the bench's own windows meanwhile (the
// program's map among them), as the program's message loop would.
void Pause() {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
}

double MsSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

struct Base {
    std::vector<LONG> moves;
};

Base Snapshot(const Shared& s) {
    Base b;
    for (LONG i = 0; i < s.count; ++i) b.moves.push_back(static_cast<LONG>(s.slots[i].moves));
    return b;
}

bool Placed(const Shared& s, const Base& b, LONG movesEach) {
    for (LONG i = 0; i < s.count; ++i) {
        const Slot& w = s.slots[i];
        if (w.moves < b.moves[static_cast<size_t>(i)] + movesEach || w.x != w.homeX || w.y != w.homeY) return false;
    }
    return true;
}

int Unpainted(const Shared& s) {
    int n = 0;
    for (LONG i = 0; i < s.count; ++i) {
        const Slot& w = s.slots[i];
        if (w.lastPaint < w.lastMove || w.lastFramePaint < w.lastMove) ++n;
    }
    return n;
}

// Until the owner has handled everything sent before and has been idle a little.
void Settle(const Shared& s) {
    for (int i = 0; i < 200; ++i) Pause();
    DWORD_PTR r = 0;
    if (s.count > 0)
        SendMessageTimeoutW(reinterpret_cast<HWND>(static_cast<uintptr_t>(s.slots[0].hwnd)), WM_NULL, 0, 0,
                            SMTO_NORMAL, 20000, &r);
    Sleep(300);
}

// Windows that show mostly black on the screen (unpainted), from a capture
// of the screen: grey client areas and system frames are far from black.
int BlackWindows(const Shared& s) {
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = w;
    bi.bmiHeader.biHeight = -h;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(mem, dib);
    BitBlt(mem, 0, 0, w, h, screen, 0, 0, SRCCOPY);
    GdiFlush();
    const auto* px = static_cast<const uint32_t*>(bits);
    int black = 0;
    for (LONG i = 0; i < s.count && px; ++i) {
        const Slot& win = s.slots[i];
        int dark = 0, total = 0;
        for (int y = win.homeY; y < win.homeY + 120 && y < h; y += 3) {
            for (int x = win.homeX; x < win.homeX + 200 && x < w; x += 3) {
                const uint32_t c = px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
                const uint32_t peak = std::max({c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF});
                dark += peak < 24 ? 1 : 0;
                ++total;
            }
        }
        if (total && dark * 4 > total) ++black;
    }
    SelectObject(mem, old);
    DeleteObject(dib);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return black;
}

struct Trial {
    double placed = -1, painted = -1;
    int unpainted = 0;
};

// Waits for placed, then for painted (up to the time limit).
Trial WaitFor(const Shared& s, const Base& b, std::chrono::steady_clock::time_point t0, bool paints) {
    Trial t;
    const double limitMs = 20000;
    while (!Placed(s, b, 2) && MsSince(t0) < limitMs) Pause();
    t.placed = MsSince(t0);
    if (paints) {
        while (Unpainted(s) > 0 && MsSince(t0) < limitMs) Pause();
        t.painted = MsSince(t0);
    }
    t.unpainted = Unpainted(s);
    return t;
}

void PlainLoop(const Shared& s, int dx, UINT extra) {
    for (int dir : {1, 0}) {
        for (LONG i = 0; i < s.count; ++i) {
            const Slot& w = s.slots[i];
            SetWindowPos(reinterpret_cast<HWND>(static_cast<uintptr_t>(w.hwnd)), nullptr, w.homeX + dir * dx, w.homeY,
                         0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW | extra);
        }
    }
}

struct Bench {
    orv::win32::Win32Platform system;
    orv::App app{system.platform()};

    Bench() {
        // The virtual screen without the start-up: 3 x 3 pages, view on the centre page.
        orv::LoadDefaultSettings(app);
        app.settings.hMulti = 3;
        app.settings.vMulti = 3;
        orv::CheckScreenSize(app, "move bench");
        orv::InitVirtualScreen(app);
        orv::ScanNewWindows(app);
    }
    int Page() const { return app.state.metrics.ScreenSize.w; }
    void AwayAndBack() {
        const auto x0 = app.state.view.ViewPos.x, y0 = app.state.view.ViewPos.y;
        orv::ScreenMove(app, x0 + Page(), y0);
        orv::ScreenMove(app, x0, y0);
    }
};

int RunTrials(int n, const std::wstring& tag, int reps) {
    Shared* s = OpenShared(tag, false);
    if (!s) return 2;
    Bench bench;
    const char* names[] = {"program", "bare", "floor"};
    for (int rep = 0; rep < reps; ++rep) {
        for (int k = 0; k < 3; ++k) {
            const int variant = (k + rep) % 3;
            Settle(*s);
            const Base base = Snapshot(*s);
            const auto t0 = std::chrono::steady_clock::now();
            Trial t;
            if (variant == 0) {
                bench.AwayAndBack();
                t = WaitFor(*s, base, t0, true);
            } else if (variant == 1) {
                // Moves the windows off the page and back, as ScreenMove would,
                // with nothing else; the windows stay unpainted.
                PlainLoop(*s, -bench.Page(), 0);
                t = WaitFor(*s, base, t0, false);
            } else {
                // The least a posted loop can do: one redraw of everything,
                // once its moves have landed (a redraw before then is lost on
                // the windows that had not moved yet).
                PlainLoop(*s, -bench.Page(), SWP_ASYNCWINDOWPOS);
                WaitFor(*s, base, t0, false);
                RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
                t = WaitFor(*s, base, t0, true);
            }
            const int black = variant == 1 ? 0 : BlackWindows(*s);
            if (variant == 1) {
                // Leave no black windows to the next trial.
                RedrawWindow(nullptr, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
            }
            std::printf("trial n=%d variant=%s placed_ms=%.1f painted_ms=%.1f unpainted=%d black=%d table=%d\n", n,
                        names[variant], t.placed, t.painted, variant == 1 ? 0 : t.unpainted, black,
                        static_cast<int>(bench.app.WindowCount));
            std::fflush(stdout);
        }
    }
    return 0;
}

// Every window has moved at least `movesEach` times since `b` and sits `dx`
// pixels right of its home.
bool PlacedAt(const Shared& s, const Base& b, LONG movesEach, LONG dx) {
    for (LONG i = 0; i < s.count; ++i) {
        const Slot& w = s.slots[i];
        if (w.moves < b.moves[static_cast<size_t>(i)] + movesEach || w.x != w.homeX + dx || w.y != w.homeY) return false;
    }
    return true;
}

// How many windows sit `dx` pixels right of their home (moved or not): after
// a miss, none says the chord was lost, all but a few that some windows were
// passed over or moved twice.
int CountAt(const Shared& s, LONG dx) {
    int n = 0;
    for (LONG i = 0; i < s.count; ++i)
        if (s.slots[i].x == s.slots[i].homeX + dx && s.slots[i].y == s.slots[i].homeY) ++n;
    return n;
}

bool OnScreen(LONG x, LONG y) {
    const LONG w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    return x < w && x + 200 > 0 && y < h && y + 120 > 0;
}

// A move from `fromDx` to `toDx` pixels right of home has left the page the
// user goes to whole: every window that comes into sight sits at its place
// and has painted client area and frame since, and every one that leaves
// the screen has gone. Those that stay out of sight are not looked at.
bool PageWhole(const Shared& s, const Base& b, LONG fromDx, LONG toDx) {
    for (LONG i = 0; i < s.count; ++i) {
        const Slot& w = s.slots[i];
        const bool before = OnScreen(w.homeX + fromDx, w.homeY), after = OnScreen(w.homeX + toDx, w.homeY);
        if (!before && !after) continue;
        if (w.moves < b.moves[static_cast<size_t>(i)] + 1 || w.x != w.homeX + toDx || w.y != w.homeY) return false;
        if (after && (w.lastPaint < w.lastMove || w.lastFramePaint < w.lastMove)) return false;
    }
    return true;
}

// When the page became whole, and when the last window (seen or not) took
// its move (QueryPerformanceCounter); read once both are so.
struct Moments {
    LONGLONG whole = 0, placed = 0;
};
Moments MomentsOf(const Shared& s, LONG fromDx, LONG toDx) {
    Moments m;
    for (LONG i = 0; i < s.count; ++i) {
        const Slot& w = s.slots[i];
        const LONGLONG moved = w.movedAt, painted = w.paintedAt, framePainted = w.framePaintedAt;
        m.placed = std::max(m.placed, moved);
        const bool before = OnScreen(w.homeX + fromDx, w.homeY), after = OnScreen(w.homeX + toDx, w.homeY);
        if (!before && !after) continue;
        m.whole = std::max(m.whole, moved);
        if (after) m.whole = std::max({m.whole, painted, framePainted});
    }
    return m;
}

double WaitPlacedAt(const Shared& s, const Base& b, LONG movesEach, LONG dx, std::chrono::steady_clock::time_point t0) {
    while (!PlacedAt(s, b, movesEach, dx) && MsSince(t0) < 20000) Pause();
    return PlacedAt(s, b, movesEach, dx) ? MsSince(t0) : -1;
}

// After a chord seen placed at `seen`: how long before that the page was
// whole ("whole before_chord_ms=...", negative when it was whole only
// after), so the driver, which timed the chord from its key-down, knows
// the key-down to the page whole. -1e9: never whole.
void PrintWhole(const Shared& s, const Base& b, LONG fromDx, LONG toDx, LONGLONG seen) {
    const auto t0 = std::chrono::steady_clock::now();
    while (!PageWhole(s, b, fromDx, toDx) && MsSince(t0) < 10000) Pause();
    const double before = PageWhole(s, b, fromDx, toDx) ? MsBetween(MomentsOf(s, fromDx, toDx).whole, seen) : -1e9;
    std::printf("whole before_chord_ms=%.1f\n", before);
    std::fflush(stdout);
}

// The chords go to the running program, which takes the targets a page to
// the right and back; no App here (a second instance would end at its load).
int RunKeys(int n, const std::wstring& tag, int reps) {
    Shared* s = OpenShared(tag, false);
    if (!s) return 2;
    const LONG page = GetSystemMetrics(SM_CXSCREEN) / 8 * 8;  // the program's page step
    for (int rep = 0; rep < reps; ++rep) {
        for (bool right : {true, false}) {
            Settle(*s);
            const Base base = Snapshot(*s);
            std::printf("armed dir=%s\n", right ? "right" : "left");
            std::fflush(stdout);
            const auto armed = std::chrono::steady_clock::now();
            const double ms = WaitPlacedAt(*s, base, 1, right ? -page : 0, armed);
            const LONGLONG seen = Now();
            // Said at once: the driver's clock stops when it reads this.
            std::printf("chord n=%d dir=%s armed_ms=%.1f placed=%d\n", n, right ? "right" : "left", ms,
                        CountAt(*s, right ? -page : 0));
            std::fflush(stdout);
            PrintWhole(*s, base, right ? 0 : -page, right ? -page : 0, seen);
        }
    }
    return 0;
}

// The floor of a chord: this process takes the page chord as a system
// hotkey itself and makes the page move at once (ScreenMove), no program
// around it. Prints as "keys" does.
int RunHotkeyMove(int n, const std::wstring& tag, int reps) {
    Shared* s = OpenShared(tag, false);
    if (!s) return 2;
    Bench bench;
    // The App's start-up took the page keys for its own icon window.
    orv::UnregisterHotkeys(bench.app);
    const UINT mods = MOD_CONTROL | MOD_ALT | MOD_SHIFT;
    if (!RegisterHotKey(nullptr, 1, mods, VK_RIGHT) || !RegisterHotKey(nullptr, 2, mods, VK_LEFT)) return 3;
    const auto x0 = bench.app.state.view.ViewPos.x, y0 = bench.app.state.view.ViewPos.y;
    for (int rep = 0; rep < reps; ++rep) {
        for (bool right : {true, false}) {
            Settle(*s);
            const Base base = Snapshot(*s);
            std::printf("armed dir=%s\n", right ? "right" : "left");
            std::fflush(stdout);
            const auto armed = std::chrono::steady_clock::now();
            MSG m;
            bool pressed = false;
            while (!pressed && MsSince(armed) < 10000) {
                MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
                while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
                    if (m.message == WM_HOTKEY && static_cast<int>(m.wParam) == (right ? 1 : 2)) pressed = true;
                    else DispatchMessageW(&m);
                }
            }
            if (pressed) orv::ScreenMove(bench.app, right ? x0 + bench.Page() : x0, y0);
            const double ms = pressed ? WaitPlacedAt(*s, base, 1, right ? -bench.Page() : 0, armed) : -1;
            const LONGLONG seen = Now();
            std::printf("chord n=%d dir=%s armed_ms=%.1f placed=%d\n", n, right ? "right" : "left", ms,
                        CountAt(*s, right ? -bench.Page() : 0));
            std::fflush(stdout);
            PrintWhole(*s, base, right ? 0 : -bench.Page(), right ? -bench.Page() : 0, seen);
        }
    }
    UnregisterHotKey(nullptr, 1);
    UnregisterHotKey(nullptr, 2);
    // Else the guardian takes this end for a crash and puts the windows on
    // the pages the journal last named, under the next case's feet.
    orv::ClosePageJournal(bench.app);
    return 0;
}

// This process's own ScreenMove of one page, timed to every window placed
// and to the page whole, and back.
int RunPageMove(int n, const std::wstring& tag, int reps) {
    Shared* s = OpenShared(tag, false);
    if (!s) return 2;
    Bench bench;
    for (int rep = 0; rep < reps; ++rep) {
        Settle(*s);
        const Base base = Snapshot(*s);
        const auto x0 = bench.app.state.view.ViewPos.x, y0 = bench.app.state.view.ViewPos.y;
        const auto t0 = std::chrono::steady_clock::now();
        const LONGLONG start = Now();
        orv::ScreenMove(bench.app, x0 + bench.Page(), y0);
        const double ms = WaitPlacedAt(*s, base, 1, -bench.Page(), t0);
        while (!PageWhole(*s, base, 0, -bench.Page()) && MsSince(t0) < 20000) Pause();
        const double whole = PageWhole(*s, base, 0, -bench.Page()) ? MsBetween(start, MomentsOf(*s, 0, -bench.Page()).whole) : -1;
        orv::ScreenMove(bench.app, x0, y0);
        WaitPlacedAt(*s, base, 2, 0, std::chrono::steady_clock::now());
        std::printf("move n=%d move_ms=%.1f whole_ms=%.1f\n", n, ms, whole);
        std::fflush(stdout);
    }
    orv::ClosePageJournal(bench.app);
    return 0;
}

// One page right and back, in the order of the move (sight: the default,
// what comes into sight and leaves it first; zorder: the order of old),
// interleaved. Prints per move
//   whole n=N order=sight|zorder dir=right|left whole_ms=... full_ms=... call_ms=...
// whole: from the call until the page gone to is whole (PageWhole); full:
// until every window has taken its move and the page is whole; call: how
// long ScreenMove itself took. Times from the targets' own clocks.
int RunPageWhole(int n, const std::wstring& tag, int reps) {
    Shared* s = OpenShared(tag, false);
    if (!s) return 2;
    Bench bench;
    const LONG page = bench.Page();
    const auto x0 = bench.app.state.view.ViewPos.x, y0 = bench.app.state.view.ViewPos.y;
    for (int rep = 0; rep < reps; ++rep) {
        for (int k = 0; k < 2; ++k) {
            const bool sight = (k + rep) % 2 == 0;
            const orv::MoveOrder order = sight ? orv::MoveOrder::InSightFirst : orv::MoveOrder::ZOrder;
            for (const bool right : {true, false}) {
                Settle(*s);
                const Base base = Snapshot(*s);
                const LONG fromDx = right ? 0 : -page, toDx = right ? -page : 0;
                const auto t0 = std::chrono::steady_clock::now();
                const LONGLONG start = Now();
                orv::ScreenMove(bench.app, right ? x0 + page : x0, y0, 0, order);
                const double call = MsSince(t0);
                while (!(PlacedAt(*s, base, 1, toDx) && PageWhole(*s, base, fromDx, toDx)) && MsSince(t0) < 30000)
                    Pause();
                const bool done = PlacedAt(*s, base, 1, toDx) && PageWhole(*s, base, fromDx, toDx);
                const Moments m = MomentsOf(*s, fromDx, toDx);
                const double whole = done ? MsBetween(start, m.whole) : -1;
                const double full = done ? MsBetween(start, std::max(m.whole, m.placed)) : -1;
                std::printf("whole n=%d order=%s dir=%s whole_ms=%.1f full_ms=%.1f call_ms=%.1f\n", n,
                            sight ? "sight" : "zorder", right ? "right" : "left", whole, full, call);
                std::fflush(stdout);
            }
        }
    }
    orv::ClosePageJournal(bench.app);
    return 0;
}

int RunBusy(int n, const std::wstring& tag, int reps) {
    Shared* s = OpenShared(tag, false);
    Shared* sleeper = OpenShared(tag + L"_sleeper", false);
    if (!s || !sleeper || sleeper->count < 1) return 2;
    const HWND sleepy = reinterpret_cast<HWND>(static_cast<uintptr_t>(sleeper->slots[0].hwnd));
    const UINT sleepMessage = RegisterWindowMessageW(L"OrvMoveBenchSleep");
    Bench bench;
    for (int rep = 0; rep < reps; ++rep) {
        for (int k = 0; k < 2; ++k) {
            const bool asleep = (k + rep) % 2 == 1;
            Settle(*s);
            Settle(*sleeper);
            const Base base = Snapshot(*s), sleeperBase = Snapshot(*sleeper);
            if (asleep) {
                PostMessageW(sleepy, sleepMessage, 0, 0);
                Sleep(100);  // it is asleep now
            }
            const auto x0 = bench.app.state.view.ViewPos.x, y0 = bench.app.state.view.ViewPos.y;
            const auto t0 = std::chrono::steady_clock::now();
            orv::ScreenMove(bench.app, x0 + bench.Page(), y0);
            const double moveMs = MsSince(t0);
            orv::ScreenMove(bench.app, x0, y0);
            // Every window, the sleeper too once it wakes, back at its place.
            const auto w0 = std::chrono::steady_clock::now();
            while ((!Placed(*s, base, 2) || !Placed(*sleeper, sleeperBase, 2)) && MsSince(w0) < 10000) Pause();
            const bool landed = Placed(*s, base, 2) && Placed(*sleeper, sleeperBase, 2);
            std::printf("busy n=%d asleep=%d move_ms=%.1f landed=%d\n", n, asleep ? 1 : 0, moveMs, landed ? 1 : 0);
            std::fflush(stdout);
        }
    }
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    orv::win32::EnableDpiAwareness();
    const std::wstring mode = argc > 1 ? argv[1] : L"";
    auto num = [&](int i, int fallback) { return argc > i ? static_cast<int>(std::wcstol(argv[i], nullptr, 10)) : fallback; };
    auto text = [&](int i) { return argc > i ? std::wstring(argv[i]) : std::wstring(L"default"); };
    if (mode == L"targets") return ServeTargets(num(2, 100), text(3), false, text(4) == L"spread");
    if (mode == L"sleeper") return ServeTargets(1, text(2) + L"_sleeper", true, false);
    if (mode == L"pagewhole") return RunPageWhole(num(2, 100), text(3), num(4, 1));
    if (mode == L"run") return RunTrials(num(2, 100), text(3), num(4, 1));
    if (mode == L"busy") return RunBusy(num(2, 100), text(3), num(4, 1));
    if (mode == L"keys") return RunKeys(num(2, 100), text(3), num(4, 1));
    if (mode == L"hotkeymove") return RunHotkeyMove(num(2, 100), text(3), num(4, 1));
    if (mode == L"pagemove") return RunPageMove(num(2, 100), text(3), num(4, 1));
    std::fprintf(stderr, "usage: orv_move_bench targets|sleeper|run|busy|keys|hotkeymove|pagemove|pagewhole ...\n");
    return 64;
}

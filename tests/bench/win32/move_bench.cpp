// One page move of N other-thread windows through the real program code over
// the real Win32 platform, against a bare loop of N SetWindowPos calls on the
// same windows: what the program adds to the system's own cost.
//
// The target windows live in a second thread with its own message loop:
// moving them from the main thread costs what moving another program's
// windows costs (every SetWindowPos waits for the owner thread).
#include "platform/win32/win32_api.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <thread>
#include <vector>

#include "core/app.h"
#include "platform/win32/win32_platform.h"
#include "settings/settings_io.h"
#include "tracking/window_table.h"
#include "vscreen/screen_metrics.h"
#include "vscreen/screen_move.h"

namespace {

constexpr wchar_t kTargetClass[] = L"OrvMoveBenchTarget";

LRESULT CALLBACK TargetProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        FillRect(dc, &ps.rcPaint, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

// Owns the target windows and answers their messages until told to stop.
class TargetThread {
public:
    explicit TargetThread(int count) {
        thread_ = std::thread([this, count] { Run(count); });
        WaitForSingleObject(ready_, INFINITE);
    }
    ~TargetThread() {
        PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
        thread_.join();
        CloseHandle(ready_);
    }
    TargetThread(const TargetThread&) = delete;
    TargetThread& operator=(const TargetThread&) = delete;

    const std::vector<HWND>& windows() const { return windows_; }

private:
    void Run(int count) {
        threadId_ = GetCurrentThreadId();
        for (int i = 0; i < count; ++i) {
            // Spread over the visible page; tool windows spare Wine's taskbar.
            const int x = (i * 37) % 700, y = (i * 53) % 500;
            HWND h = CreateWindowExW(WS_EX_TOOLWINDOW, kTargetClass, L"bench target", WS_OVERLAPPEDWINDOW,
                                     x, y, 200, 120, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
            if (!h) break;
            ShowWindow(h, SW_SHOWNOACTIVATE);
            windows_.push_back(h);
        }
        MSG m;
        PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue exists before we report
        SetEvent(ready_);
        while (GetMessageW(&m, nullptr, 0, 0) > 0) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
        for (HWND h : windows_) DestroyWindow(h);
    }

    HANDLE ready_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    DWORD threadId_ = 0;
    std::vector<HWND> windows_;
    std::thread thread_;
};

// The windows of another program (orvtest open N --tool), found by class.
std::vector<HWND> ForeignWindows() {
    std::vector<HWND> found;
    for (HWND h = FindWindowExW(nullptr, nullptr, L"OrvTestWindow", nullptr); h;
         h = FindWindowExW(nullptr, h, L"OrvTestWindow", nullptr))
        found.push_back(h);
    return found;
}

double Ms(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Moves every window by dx and back, as a bare loop would; milliseconds.
double PlainMoves(const std::vector<HWND>& windows, int dx) {
    const auto start = std::chrono::steady_clock::now();
    for (int dir : {-1, 1}) {
        for (HWND h : windows) {
            RECT r;
            GetWindowRect(h, &r);
            SetWindowPos(h, nullptr, r.left + dir * dx, r.top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        }
    }
    return Ms(std::chrono::steady_clock::now() - start);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    orv::win32::EnableDpiAwareness();
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = TargetProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    wc.lpszClassName = kTargetClass;
    RegisterClassExW(&wc);

    // "--foreign": move the windows another process has open instead.
    bool foreign = false;
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) {
        if (std::wcscmp(argv[i], L"--foreign") == 0) foreign = true;
        else counts.push_back(static_cast<int>(std::wcstol(argv[i], nullptr, 10)));
    }
    if (counts.empty()) counts = {10, 100, 1000};

    orv::win32::Win32Platform system;
    orv::App app(system.platform());
    // The virtual screen without the start-up: 3 x 3 pages, view on the centre page.
    orv::LoadDefaultSettings(app);
    app.settings.hMulti = 3;
    app.settings.vMulti = 3;
    orv::CheckScreenSize(app, "move bench");
    orv::InitVirtualScreen(app);
    const int page = app.state.ScreenSize.w;

    for (int n : counts) {
        TargetThread targets(foreign ? 0 : n);
        const std::vector<HWND> windows = foreign ? ForeignWindows() : targets.windows();
        orv::ScanNewWindows(app);
        const auto x0 = app.state.ViewPos.x, y0 = app.state.ViewPos.y;
        // Away (the windows leave the screen) and back (they return and repaint).
        const auto start = std::chrono::steady_clock::now();
        orv::ScreenMove(app, x0 + page, y0);
        const auto away = std::chrono::steady_clock::now();
        orv::ScreenMove(app, x0, y0);
        const auto back = std::chrono::steady_clock::now();
        const double move = Ms(back - start);
        // The bare loop leaves the windows unpainted; it is the floor, not an equal.
        const double plain = PlainMoves(windows, page);
        std::printf("N=%d%s windows=%zu table=%d move=%.1f ms (away %.1f, back %.1f) plain=%.1f ms ratio=%.2f\n",
                    n, foreign ? " (other process)" : "", windows.size(), static_cast<int>(app.WindowCount), move,
                    Ms(away - start), Ms(back - away), plain, plain > 0 ? move / plain : 0.0);
        std::fflush(stdout);
    }
    return 0;
}

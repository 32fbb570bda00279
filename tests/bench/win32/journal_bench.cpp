// The page journal beside a page move of N real windows, over the real Win32
// platform: the move (away and back) and the journal write that follows each
// (the real file, written beside and replaced), in one run. Run it under Wine
// with run_journal_bench.py beside this file.
#include "platform/win32/win32_api.h"

#include <chrono>
#include <cstdio>
#include <cwchar>
#include <string>
#include <thread>
#include <vector>

#include "core/app.h"
#include "shell/journal_keeper.h"
#include "shell/journal_writer.h"
#include "platform/win32/win32_platform.h"
#include "shell/settings_file.h"
#include "shell/settings_apply.h"
#include "tracking/window_table.h"
#include "vscreen/screen_metrics.h"
#include "vscreen/screen_move.h"

namespace {

constexpr wchar_t kTargetClass[] = L"OrvJournalBenchTarget";

// N tool windows of a second thread, so every move waits for their owner as
// it would for another program.
class Targets {
public:
    explicit Targets(int count) {
        thread_ = std::thread([this, count] {
            threadId_ = GetCurrentThreadId();
            for (int i = 0; i < count; ++i) {
                HWND h = CreateWindowExW(WS_EX_TOOLWINDOW, kTargetClass, L"journal bench", WS_OVERLAPPEDWINDOW,
                                         (i * 37) % 700, (i * 53) % 500, 200, 120, nullptr, nullptr,
                                         GetModuleHandleW(nullptr), nullptr);
                if (!h) break;
                ShowWindow(h, SW_SHOWNOACTIVATE);
                windows_.push_back(h);
            }
            MSG m;
            PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE);
            SetEvent(ready_);
            while (GetMessageW(&m, nullptr, 0, 0) > 0) DispatchMessageW(&m);
            for (HWND h : windows_) DestroyWindow(h);
        });
        WaitForSingleObject(ready_, INFINITE);
    }
    ~Targets() {
        PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
        thread_.join();
        CloseHandle(ready_);
    }
    Targets(const Targets&) = delete;
    Targets& operator=(const Targets&) = delete;

private:
    HANDLE ready_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    DWORD threadId_ = 0;
    std::vector<HWND> windows_;
    std::thread thread_;
};

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

int wmain(int argc, wchar_t** argv) {
    orv::win32::EnableDpiAwareness();
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    wc.lpszClassName = kTargetClass;
    RegisterClassExW(&wc);
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) counts.push_back(static_cast<int>(std::wcstol(argv[i], nullptr, 10)));
    if (counts.empty()) counts = {100, 1000};

    orv::win32::Win32Platform system;
    orv::App app(system.platform());
    orv::LoadDefaultSettings(app);
    orv::CheckScreenSize(app, "journal bench");
    orv::InitVirtualScreen(app);
    const int page = app.state.metrics.ScreenSize.w;

    for (const int n : counts) {
        Targets targets(n);
        orv::ScanNewWindows(app);
        orv::JournalWriter::Journal(app).recording = true;
        orv::WriteJournalNow(app);
        const auto x0 = app.state.view.ViewPos.x, y0 = app.state.view.ViewPos.y;
        double move = 0, journal = 0, text = 0;
        for (const int x : {x0 + page, x0}) {
            const auto start = std::chrono::steady_clock::now();
            orv::ScreenMove(app, x, y0);
            const auto moved = std::chrono::steady_clock::now();
            orv::JournalTick(app);  // what the next poll tick does
            const auto written = std::chrono::steady_clock::now();
            // Of that, making the text (reading the windows) without the file.
            const std::string made = orv::WriteJournal(orv::CollectJournal(app));
            const auto textDone = std::chrono::steady_clock::now();
            move += Ms(moved - start);
            journal += Ms(written - moved);
            text += Ms(textDone - written);
        }
        std::printf("N=%d table=%d journal_bytes=%zu move=%.1f ms journal=%.2f ms (text %.2f ms) (both ways) "
                    "journal/move=%.4f\n",
                    n, static_cast<int>(app.WindowCount), app.journal.lastText.size(), move, journal, text,
                    move > 0 ? journal / move : 0.0);
        std::fflush(stdout);
    }
    return 0;
}

// The Windows entry point: the real platform, the App over it, and the
// message loop. Loading Form1 runs the whole start-up.
#include "platform/win32/win32_api.h"

#include "core/app.h"
#include "core/guardian.h"
#include "platform/win32/win32_clock.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_platform.h"
#include "platform/win32/win32_processes.h"
#include "platform/win32/win32_toolkit.h"
#include "platform/win32/win32_window_system.h"
#include "ui/form1.h"

namespace {

// Runs the guardian to its end (no window, no tray icon, no instance lock)
// and gives its exit code.
int RunGuardianMode(const orv::win32::GuardianRequest& request) {
    if (!request.valid) return 2;
    // Window coordinates in physical pixels, as the program sees them.
    orv::win32::EnableDpiAwareness();
    orv::win32::Win32WindowSystem ws;
    orv::win32::Win32FileSystem files;
    orv::win32::Win32WatchedProcess program(request.processId, request.inheritedHandle, request.sharedSection);
    orv::win32::Win32Clock clock;
    return orv::RunGuardian(ws, files, clock, program);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // The guardian is this exe too; it must not reach the program's start.
    if (const orv::win32::GuardianRequest request = orv::win32::ReadGuardianRequest(); request.asked)
        return RunGuardianMode(request);
    orv::win32::EnableDpiAwareness();
    orv::win32::Win32Platform system;
    orv::App app(system.platform());
    app.form1().LoadForm();
    const int code = system.ui.RunMessageLoop();
    // Someone posted WM_QUIT: end the way a close does, through the main
    // window's unload (the shutdown, then the end of the process).
    app.form1().UnloadForm();
    return code;
}

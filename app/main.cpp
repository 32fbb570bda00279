// The Windows entry point: the real platform, the App over it, and the
// message loop. Loading Form1 runs the whole start-up.
#include "platform/win32/win32_api.h"

#include "core/app.h"
#include "ui/form1.h"
#include "platform/win32/win32_platform.h"
#include "platform/win32/win32_processes.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // The guardian is this exe too; it must not reach the program's start.
    if (const int guardian = orv::win32::RunGuardianIfAsked(); guardian >= 0) return guardian;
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

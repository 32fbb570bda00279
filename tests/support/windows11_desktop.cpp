#include "tests/support/windows11_desktop.h"

namespace orv::test {

namespace {

// Styles as the system's window lists report them.
constexpr uint32_t kClipSiblings = 0x04000000;
constexpr uint32_t kOverlappedWindow = ws::kStyleCaption | ws::kStyleSysMenu | ws::kStyleThickFrame |
                                       ws::kStyleMinimizeBox | ws::kStyleMaximizeBox;
constexpr uint32_t kBarStyle = ws::kStylePopup | ws::kStyleVisible | kClipSiblings | ws::kStyleClipChildren;
constexpr uint32_t kExNoRedirectionBitmap = 0x00200000;  // drawn by the window manager only
constexpr uint32_t kExWindowEdge = 0x00000100;

// The taskbar of Windows 11 at 96 dots per inch.
constexpr int32_t kTaskbarHeight = 48;
constexpr Rect kPrimary{0, 0, 1920, 1080};
constexpr Rect kRight{1920, 0, 3840, 1080};


sim::SimWindow Window(const char* className, const char* title, uint32_t style, uint32_t exStyle, Rect rect,
                      uint32_t processId, const char* exe) {
    sim::SimWindow w;
    w.className = className;
    w.title = title;
    w.style = style;
    w.exStyle = exStyle;
    w.rect = rect;
    w.processId = processId;
    w.threadId = processId;
    w.exeName = exe;
    return w;
}

}  // namespace

std::vector<WindowHandle> Windows11Desktop::ShellWindows() const {
    return {taskbar, secondaryTaskbar, start, search, notifications, taskView, progman, workerW, suspendedContent};
}

std::vector<WindowHandle> Windows11Desktop::Withdrawn() const { return {suspendedSettings, otherDesktopExplorer}; }

std::vector<WindowHandle> Windows11Desktop::Managed() const { return {calculator, maximisedNotepad, browser}; }

Windows11Desktop AddWindows11Desktop(sim::SimWorld& world) {
    using namespace ws;
    world.screen = {kPrimary.Width(), kPrimary.Height()};
    world.workArea = {0, 0, 1920, 1080 - kTaskbarHeight};
    world.monitors = {
        {kPrimary, world.workArea, true, {96, 96}},
        {kRight, {kRight.left, 0, kRight.right, 1080 - kTaskbarHeight}, false, {96, 96}},
    };
    world.frame = {8, 8};  // the sizing border of Windows 10 and 11 at 96 DPI, invisible
    world.dwm = true;

    constexpr uint32_t kExplorer = 4100, kStartHost = 4200, kSearchHost = 4300, kShellHost = 4400, kFrameHost = 4500,
                       kCalculator = 4600, kSettings = 4700, kTaskManager = 4800, kNotepad = 4900, kBrowser = 5000;
    Windows11Desktop d;
    // Bottom of the z-order first: each new window goes on top of the last.
    d.progman = world.AddWindow(Window("Progman", "Program Manager", kBarStyle, kExStyleToolWindow, {0, 0, 3840, 1080},
                                       kExplorer, "explorer.exe"));
    d.workerW = world.AddWindow(Window("WorkerW", "", kBarStyle, kExStyleToolWindow, {0, 0, 3840, 1080}, kExplorer, "explorer.exe"));
    // Another system desktop's window: the shell cloaks it and answers that it
    // is not on the current desktop. Its place is its own desktop's.
    sim::SimWindow folder = Window("CabinetWClass", "Documents - File Explorer", kOverlappedWindow | kStyleVisible, kExWindowEdge,
                                   {400, 300, 1300, 900}, kExplorer, "explorer.exe");
    folder.cloaked = sim::kCloakedShell;
    folder.onOtherDesktop = true;
    d.otherDesktopExplorer = world.AddWindow(folder);
    // A suspended store app: its host cloaks the frame, and the content window
    // leaves the frame for the top level, cloaked as well.
    sim::SimWindow settings = Window("ApplicationFrameWindow", "Settings", kOverlappedWindow | kStyleVisible,
                                     kExWindowEdge | kExNoRedirectionBitmap, {300, 200, 1200, 900}, kFrameHost,
                                     "ApplicationFrameHost.exe");
    settings.cloaked = sim::kCloakedApp;
    d.suspendedSettings = world.AddWindow(settings);
    sim::SimWindow settingsContent = Window("Windows.UI.Core.CoreWindow", "Settings", kStylePopup | kStyleVisible,
                                            kExNoRedirectionBitmap, {300, 232, 1200, 900}, kSettings, "SystemSettings.exe");
    settingsContent.cloaked = sim::kCloakedApp;
    d.suspendedContent = world.AddWindow(settingsContent);
    d.browser = world.AddWindow(Window("Chrome_WidgetWin_1", "New tab - Browser", kOverlappedWindow | kStyleVisible, 0,
                                       {2100, 100, 3500, 900}, kBrowser, "msedge.exe"));
    // Maximised: the window rectangle has the invisible sizing border outside
    // the work area on every side.
    d.maximisedNotepad = world.AddWindow(Window("Notepad", "notes.txt - Notepad",
                                                kOverlappedWindow | kStyleVisible | kStyleMaximize, kExWindowEdge,
                                                {-8, -8, 1928, 1040}, kNotepad, "notepad.exe"));
    // A shown store app: the frame is the top-level window, the app's own
    // content a child of it.
    d.calculator = world.AddWindow(Window("ApplicationFrameWindow", "Calculator", kOverlappedWindow | kStyleVisible,
                                          kExWindowEdge | kExNoRedirectionBitmap, {200, 150, 560, 690}, kFrameHost,
                                          "ApplicationFrameHost.exe"));
    d.calculatorContent = world.AddChild(d.calculator, Window("Windows.UI.Core.CoreWindow", "Calculator", kStyleVisible, 0,
                                                              {201, 182, 559, 689}, kCalculator, "CalculatorApp.exe"));
    // Task Manager runs elevated: a move from a program of lower integrity is
    // refused (the system's user-interface privilege isolation).
    sim::SimWindow taskManager = Window("TaskManagerWindow", "Task Manager", kOverlappedWindow | kStyleVisible, kExWindowEdge,
                                        {1000, 100, 1800, 800}, kTaskManager, "Taskmgr.exe");
    taskManager.refuseMove = true;
    d.taskManager = world.AddWindow(taskManager);
    // The shell's hosts stay top-level and visible while closed; the window
    // manager cloaks them. They sit above the taskbar, where they open.
    const auto host = [&](const char* className, const char* title, Rect rect, uint32_t processId, const char* exe) {
        sim::SimWindow w = Window(className, title, kStylePopup | kStyleVisible, kExNoRedirectionBitmap | kExStyleTopmost, rect,
                                  processId, exe);
        w.cloaked = sim::kCloakedShell;
        return world.AddWindow(w);
    };
    d.start = host("Windows.UI.Core.CoreWindow", "Start", {480, 300, 1440, 1020}, kStartHost, "StartMenuExperienceHost.exe");
    d.search = host("Windows.UI.Core.CoreWindow", "Search", {480, 260, 1440, 1020}, kSearchHost, "SearchHost.exe");
    d.notifications =
        host("Windows.UI.Core.CoreWindow", "Notification Center", {1500, 100, 1910, 1020}, kShellHost, "ShellExperienceHost.exe");
    d.taskView = host("XamlExplorerHostIslandWindow", "", {0, 0, 1920, 1032}, kExplorer, "explorer.exe");
    // The taskbars: always on top, tool windows of the shell.
    d.secondaryTaskbar = world.AddWindow(Window("Shell_SecondaryTrayWnd", "", kBarStyle, kExStyleToolWindow | kExStyleTopmost,
                                                {kRight.left, 1080 - kTaskbarHeight, kRight.right, 1080}, kExplorer,
                                                "explorer.exe"));
    d.taskbar = world.AddWindow(Window("Shell_TrayWnd", "", kBarStyle, kExStyleToolWindow | kExStyleTopmost,
                                       {0, 1080 - kTaskbarHeight, 1920, 1080}, kExplorer, "explorer.exe"));
    return d;
}

}  // namespace orv::test

/*
 * Connects the platform interfaces the program calls to a simulated desktop and to an in-memory
 * file store. SimWindowSystem and SimClock each hold a reference to a SimWorld, so when both are
 * built on the same one, a change a test makes there shows in the next question either of them
 * answers. SimFileSystem stands apart: its files and its failure switches live in the object
 * itself, and tests set them directly. The world has to be built before the two adapters and must
 * outlive them.
 */
#pragma once
#include <functional>
#include <map>

#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/sim/sim_world.h"
#include "platform/window_system.h"

namespace orv::sim {

// The one-line overrides read the world's fields at the moment of the call and cache nothing, so a
// test may change a field between two calls and the program sees the new value.
class SimWindowSystem : public WindowSystem {
public:
    explicit SimWindowSystem(SimWorld& world) : world_(world) {}

    WindowHandle GetTopWindow() override;
    WindowHandle GetNextWindow(WindowHandle window) override;
    // ZOrder() gives a reference to the live list, but this returns a copy. A caller can therefore
    // raise or destroy windows while looping over the result, at the price that the copy may name
    // windows that are gone by then.
    std::vector<WindowHandle> TopLevelWindows() override { return world_.ZOrder(); }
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
    // The default desktop handle, 0x10010, lies below 0x20000, where the world starts numbering
    // its windows, so no added window can share it.
    WindowHandle GetDesktopWindow() override { return world_.desktopWindow; }
    // Zero when no window is in the foreground, for example after the foreground window was
    // destroyed.
    WindowHandle GetForegroundWindow() override { return world_.foreground; }
    WindowHandle FindWindow(const std::string& className, const std::string& title) override;
    uintptr_t GetClassIcon(WindowHandle window) override;
    uintptr_t GetClassSmallIcon(WindowHandle window) override;
    uintptr_t GetWindowSmallIcon(WindowHandle window, uint32_t timeoutMs) override;
    bool ExecutableIcon(uint32_t processId, int32_t size, Image& out) override;
    WindowHandle GetOwner(WindowHandle window) override;
    bool RasteriseIcon(uintptr_t icon, int32_t size, Image& out) override;
    // A class icon of the sim is a 32 x 32 square of the colour its value names.
    bool IconPixels(uintptr_t icon, Color background, Image& picture) override;
    bool IsHungAppWindow(WindowHandle window) override;
    bool AnswersWithin(WindowHandle window, uint32_t timeoutMs) override;
    bool SetWindowPos(WindowHandle window, WindowHandle insertAfter, int32_t x, int32_t y, int32_t cx, int32_t cy,
                      uint32_t flags) override;
    bool ShowWindow(WindowHandle window, int command) override;
    bool ShowWindowAsync(WindowHandle window, int command) override;
    bool SetForegroundWindow(WindowHandle window) override;
    bool BringWindowToTop(WindowHandle window) override;
    bool AttachThreadInput(uint32_t fromThread, uint32_t toThread, bool attach) override;
    // Both ids default to 1, whereas windows from AddAppWindow default to process 1000 and use the
    // process id as thread id too. A test that gives such a window id 1 makes it look like the
    // program's own.
    uint32_t GetCurrentThreadId() override { return world_.programThreadId; }
    uint32_t GetCurrentProcessId() override { return world_.programProcessId; }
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
    // This reads a flag of its own that SetAltGr sets. Pressing right Alt through SetKey alone
    // does not make it true.
    bool IsAltGrHeld() override { return world_.AltGrHeld(); }
    Point GetCursorPos() override { return world_.cursor; }
    uint32_t GetDoubleClickTime() override { return world_.doubleClickTime; }
    int32_t GetSystemMetrics(int index) override;
    // One DPI for the whole system. It is also the DPI of the single default monitor, but once a
    // test fills the world's monitor list, each monitor there carries its own value and this one
    // does not follow.
    Size GetScreenDpi() override { return world_.dpi; }
    OsVersion GetVersion() override { return world_.version; }
    std::vector<MonitorInfo> EnumMonitors() override { return world_.Monitors(); }
    bool IsWindowCloaked(WindowHandle window) override;
    uint32_t GetWindowDpi(WindowHandle window) override;
    bool GetVisibleFrame(WindowHandle window, Rect& frame) override;
    bool IsOnCurrentVirtualDesktop(WindowHandle window) override;
    bool HasLayeredWindows() override { return world_.layered; }
    bool SetLayeredAlpha(WindowHandle window, uint8_t alpha) override;
    bool HasPsapi() override { return world_.psapi; }
    bool HasToolhelp() override { return world_.toolhelp; }
    // Each asks the system about one process, which is costly on the real one.
    int exeNameLookups = 0;
    std::string ExeNameByToolhelp(uint32_t processId) override;
    std::string ExeNameByPsapi(uint32_t processId) override;
    // Zero means the start time is unknown, so callers must not take it as a real time when they
    // compare two processes.
    uint64_t ProcessStartTime(uint32_t processId) override { return world_.ProcessStartTime(processId); }
    // Runs on the same nowMs as SimClock: advancing that by 1500 adds 15,000,000 units of 100 ns
    // here.
    uint64_t SystemTimeNow() override { return world_.FileTimeNow(); }
    uint32_t AnsiCodePage() override { return world_.codePage; }
    std::string Utf8ToAnsi(const std::string& utf8) override;
    std::string AnsiToUtf8(const std::string& ansi) override;
    int AnsiCharWidth(char32_t ch) override;

    // Alpha values the program gave layered windows.
    std::map<WindowHandle, uint8_t> layeredAlpha;
    // Threads currently attached (from, to).
    std::vector<std::pair<uint32_t, uint32_t>> attachedThreads;

private:
    // Not owned. Being a reference, it cannot be pointed at another world later.
    SimWorld& world_;
};

// Time stands still until something changes the world's nowMs. The tick count and the local time
// both derive from that one field, so they cannot drift apart.
class SimClock : public Clock {
public:
    explicit SimClock(SimWorld& world) : world_(world) {}
    // The raw 32-bit counter, which wraps to 0 after about 49.7 days. Intervals should be taken by
    // unsigned subtraction, which stays right across the wrap.
    uint32_t TickCount() override { return world_.nowMs; }
    LocalTime Now() override { return world_.Now(); }

private:
    SimWorld& world_;
};

// Files in memory, in a folder "C:\Orvane". Tests read and plant files and
// make writes fail.
class SimFileSystem : public FileSystem {
public:
    struct File {
        std::string bytes;
        bool readOnly = false;
        bool unreadable = false;  // there, but cannot be opened (locked, no access)
    };
    std::string ProgramFolder() override { return folder; }
    // The separator is added without a look at the end of dir, so dir must come without a trailing
    // backslash: "C:\Orvane" and "a.ini" give "C:\Orvane\a.ini".
    std::string JoinPath(const std::string& dir, const std::string& name) override { return dir + "\\" + name; }
    // Only the presence of the key counts, so a file marked unreadable still exists.
    bool Exists(const std::string& path) override { return files.count(Key(path)) != 0; }
    bool IsReadOnly(const std::string& path) override;
    bool ReadFile(const std::string& path, std::string& bytes) override;
    bool WriteFile(const std::string& path, const std::string& bytes) override;
    bool ReplaceFile(const std::string& path, const std::string& bytes) override;
    SaveOutcome SaveFile(const std::string& path, const std::string& bytes) override;
    bool RenameFile(const std::string& from, const std::string& to) override;
    bool CopyFile(const std::string& from, const std::string& to) override;
    bool DeleteFile(const std::string& path) override;

    // The path of a file of the program's folder.
    std::string PathOf(const std::string& name) { return JoinPath(folder, name); }
    // The file at a path (as Windows compares paths: in any letter case).
    File& At(const std::string& path) { return files.at(Key(path)); }

    // Paths are built from this when asked for. Changing it after files were planted leaves those
    // files under the old folder.
    std::string folder = "C:\\Orvane";
    // Code that inserts here directly must supply the lower-cased path itself, since Exists and At
    // look up the converted form and would miss a key with capitals.
    std::map<std::string, File> files;  // keyed by lower-cased path, as on Windows
    // Writes fail after this many bytes (a full disk); -1 = never.
    long long failWritesAfter = -1;
    bool failAllWrites = false;
    // Called with the path of every file written, before the write.
    std::function<void(const std::string&)> onWrite;
    // No file can be made, renamed or removed in the folder (no write access).
    bool folderReadOnly = false;

private:
    // Exists and At both convert the path here before they touch the map, so that two spellings
    // differing only in case reach one entry.
    static std::string Key(const std::string& path);
};

}  // namespace orv::sim

#include "core/guardian.h"

#include <cmath>
#include <map>

#include "core/page_journal.h"
#include "platform/file_system.h"
#include "platform/processes.h"
#include "platform/window_system.h"
#include "tracking/snapshot.h"

namespace orv {

namespace {

// The executable of a process as the window table reads it (PSAPI first).
std::string ExeNameOf(WindowSystem& ws, uint32_t processId) {
    if (ws.HasPsapi()) {
        std::string name = ws.ExeNameByPsapi(processId);
        name = name.substr(0, name.find('\0'));
        if (!name.empty()) return name;
    }
    return ws.HasToolhelp() ? TrimApiString(ws.ExeNameByToolhelp(processId)) : std::string();
}

}  // namespace

bool IsInSight(const Rect& r, Size screen, int32_t workAreaTop) {
    return r.top >= workAreaTop && r.right >= 8 && r.left <= screen.w - 8 && r.top <= screen.h - 8;
}

Point PlaceInSight(const Rect& r, Size screen) {
    const double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
    const auto column = static_cast<int32_t>(std::floor(cx / screen.w));
    const auto row = static_cast<int32_t>(std::floor(cy / screen.h));
    return {r.left - column * screen.w, r.top - row * screen.h};
}

std::string JournalPath(FileSystem& files) { return files.JoinPath(files.ProgramFolder(), kJournalFileName); }

int RescueWindows(WindowSystem& ws, FileSystem& files, uint32_t programId) {
    std::string bytes;
    Journal journal;
    if (!files.ReadFile(JournalPath(files), bytes) || !ReadJournal(bytes, journal)) return 0;
    // A journal of another run is not ours to act on: a newer program may
    // already have started over it.
    if (journal.closed || journal.ownerProcessId != programId) return 0;
    Size screen{ws.GetSystemMetrics(ws::kSmCxScreen), ws.GetSystemMetrics(ws::kSmCyScreen)};
    if (screen.w <= 0 || screen.h <= 0) screen = journal.screen;

    std::map<uint32_t, std::string> exeNames;
    int moved = 0;
    for (const JournalWindow& entry : journal.windows) {
        const WindowHandle window = entry.handle;
        if (!ws.IsWindow(window)) continue;
        const uint32_t processId = ws.GetWindowProcessId(window);
        auto exe = exeNames.find(processId);
        if (exe == exeNames.end()) exe = exeNames.emplace(processId, ExeNameOf(ws, processId)).first;
        if (!IsSameWindow(entry, processId, TrimApiString(ws.GetClassName(window)), exe->second)) continue;
        // A minimised window comes back from the taskbar where it belongs.
        if (ws.GetStyle(window) & ws::kStyleMinimize) continue;
        Rect r;
        if (!ws.GetWindowRect(window, r) || IsInSight(r, screen, journal.workAreaTop)) continue;
        const Point to = PlaceInSight(r, screen);
        // Moved, never sized or shown: a maximised window stays maximised.
        // Queued to the window's owner, which applies it and repaints: a busy
        // or hung program cannot hold up the others, and the guardian need
        // not outlive the moves.
        const uint32_t flags = ws::kSwpNoSize | ws::kSwpNoZOrder | ws::kSwpNoActivate | ws::kSwpAsyncWindowPos;
        if (ws.SetWindowPos(window, ws::kInsertTop, to.x, to.y, 0, 0, flags)) ++moved;
    }
    return moved;
}

int RunGuardian(WindowSystem& ws, FileSystem& files, WatchedProcess& program) {
    program.WaitForEnd();
    RescueWindows(ws, files, program.ProcessId());
    return 0;
}

}  // namespace orv

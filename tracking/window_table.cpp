#include "tracking/window_table.h"

#include <cmath>
#include <memory>
#include <string>
#include <unordered_map>

#include "core/app.h"
#include "core/scope_guards.h"
#include "core/debug_log.h"
#include "tracking/snapshot.h"

namespace orv {

namespace {

// Whole seconds since local midnight, halves to even.
int32_t SecondsNow(App& app) { return static_cast<int32_t>(std::nearbyint(app.clock().SecondsSinceMidnight())); }

}  // namespace

void ScanNewWindows(App& app) {
    RuntimeState& state = app.state;
    if (state.MapScanHold) return;
    if (state.ScanActive == 1) {
        // An earlier rebuild was left half-way and still holds its busy level.
        // Give it back once only, so repeated calls cannot eat the levels of
        // whoever else is busy.
        LeaveBusy(app);
        state.ScanActive = 0;
    }
    if (state.BusyDepth != 0) return;
    const ScanScope scan(state);

    auto previous = std::make_unique<WindowList>();
    CopyWindowList(*previous, app.WindowTable);
    PumpMessages(app);

    const int previousCount = app.WindowCount;
    app.WindowTable.fill(WindowEntry{});
    // Handlers that run during the snapshot's yields see an empty table, not
    // empty entries under the old count.
    app.WindowCount = 0;
    app.WindowCount = TakeWindowSnapshot(app, app.WindowTable, 0);
    PumpMessages(app);

    // The first entry of the previous table with each handle.
    std::unordered_map<WindowHandle, const WindowEntry*> known;
    known.reserve(static_cast<size_t>(previousCount));
    for (int j = 0; j < previousCount; ++j) {
        const WindowEntry& old = (*previous)[static_cast<size_t>(j)];
        known.emplace(old.Handle, &old);
    }

    // One lookup per process and rebuild: a process snapshot is costly, and a
    // program often has many windows.
    std::unordered_map<uint32_t, std::string> exeNames;
    auto exeNameOf = [&](uint32_t processId) -> const std::string& {
        auto found = exeNames.find(processId);
        if (found == exeNames.end()) found = exeNames.emplace(processId, GetProcessExeName(app, processId)).first;
        return found->second;
    };

    for (int i = 0; i < app.WindowCount; ++i) {
        WindowEntry& entry = app.WindowTable[static_cast<size_t>(i)];
        if (auto it = known.find(entry.Handle); it != known.end()) {
            entry.FirstSeen = it->second->FirstSeen;
            entry.ExeName = it->second->ExeName;
            // Entered while no name could be read (no process interface yet,
            // or the process refused): try again.
            if (entry.ExeName.empty()) entry.ExeName = exeNameOf(entry.ProcessId);
            if (!entry.FirstSeen) {
                // A carried entry without a time: said once, then stamped now.
                AddDebugLog(app, "ptime=0 err:" + std::to_string(entry.Handle) + entry.ClassName + entry.Title);
                entry.FirstSeen = SecondsNow(app);
            }
        } else {
            AddDebugLog(app, "NewWindow " + entry.ClassName);
            entry.FirstSeen = SecondsNow(app);
            entry.ExeName = exeNameOf(entry.ProcessId);
            if (entry.ClassName == "BaseBar") state.TaskGroupState = 1;
        }
    }
    // Only now is the table whole, first-seen times included.
    ++app.WindowTableGeneration;
}

}  // namespace orv

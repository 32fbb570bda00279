#include "tracking/window_table.h"

#include <cmath>
#include <string>
#include <unordered_map>

#include "core/app.h"
#include "core/debug_log.h"
#include "core/scope_guards.h"
#include "model/window_routines.h"
#include "tracking/refused_moves.h"
#include "tracking/snapshot.h"
#include "tracking/window_filters.h"
// The page move a rebuild held back is made as soon as the rebuild ends.
#include "platform/rounding.h"

namespace orv {

namespace {

// Whole seconds since local midnight, halves to even.
int32_t SecondsNow(App& app) { return RoundToInt(app.clock().SecondsSinceMidnight()); }

// The new table is built aside and takes the old one's place in one step,
// with no yield in between: a command handled in one of the yields (an exit,
// a gather, a page move) sees the last whole table, never a half-built one.
void RebuildTable(App& app) {
    app.ui().PumpMessages();
    WindowList fresh;
    const int32_t count = TakeWindowSnapshot(app.ws(), app.ui(), fresh, 0);
    app.ui().PumpMessages();

    // The first entry of the current table with each handle. Read only now,
    // after the yields: a rebuild run meanwhile may have put a newer one in.
    std::unordered_map<WindowHandle, const WindowEntry*> known;
    known.reserve(static_cast<size_t>(app.WindowCount));
    for (int j = 0; j < app.WindowCount; ++j) {
        const WindowEntry& old = app.WindowTable[static_cast<size_t>(j)];
        known.emplace(old.Handle, &old);
    }

    // One lookup per process and rebuild: a process snapshot is costly, and a
    // program often has many windows.
    std::unordered_map<uint32_t, std::string> exeNames;
    auto exeNameOf = [&](uint32_t processId) -> const std::string& {
        auto found = exeNames.find(processId);
        if (found == exeNames.end()) found = exeNames.emplace(processId, GetProcessExeName(app.ws(), app.state.ProcessApiMode, processId)).first;
        return found->second;
    };

    const bool firstTable = app.WindowTableGeneration == 0;
    for (int i = 0; i < count; ++i) {
        WindowEntry& entry = fresh[static_cast<size_t>(i)];
        const auto it = known.find(entry.Handle);
        entry.Held = StaysHeld(app.windowFacts(), entry, it != known.end() ? it->second : nullptr, firstTable);
        if (it != known.end()) {
            entry.FirstSeen = it->second->FirstSeen;
            entry.ExeName = it->second->ExeName;
            // Entered while no name could be read (no process interface yet,
            // or the process refused): try again.
            if (entry.ExeName.empty()) entry.ExeName = exeNameOf(entry.ProcessId);
            if (!entry.FirstSeen) {
                // A carried entry without a time: said once, then stamped now.
                app.log.Add("ptime=0 err:" + std::to_string(entry.Handle) + entry.ClassName + entry.Title);
                entry.FirstSeen = SecondsNow(app);
            }
        } else {
            app.log.Add("NewWindow " + entry.ClassName);
            entry.FirstSeen = SecondsNow(app);
            entry.ExeName = exeNameOf(entry.ProcessId);
            if (entry.ClassName == "BaseBar") Report(app.events.TaskGroupPopupAppeared);
        }
    }
    known.clear();
    app.WindowTable.swap(fresh);
    app.WindowCount = count;
    ++app.WindowTableGeneration;
}

}  // namespace

void ScanNewWindows(App& app) {
    RuntimeState& state = app.state;
    if (state.map.MapScanHold) return;
    ScanScope::ReleaseAbandoned(state);
    if (state.activity.BusyDepth() != 0) return;
    {
        const ScanScope scan(state);
        RebuildTable(app);
        CheckRefusedMoves({app.mover, app.TableView(), app.log, app.events});
        RestoreSizesAfterReturn(app.mover);
    }
    // A page move may have been asked for in one of the yields above.
    Report(app.events.TableRebuilt);
}

}  // namespace orv

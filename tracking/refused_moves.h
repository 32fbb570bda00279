#pragma once
// Windows that do not move when the program moves them (see
// model/immovable_windows.h): found here, and checked again at every
// rebuild of the window table, so a window that can be moved again is
// managed again.

#include <cstdint>

#include "core/app_events.h"
#include "core/debug_log.h"
#include "model/window_entry.h"
#include "model/window_mover.h"

namespace orv {

// How long an owner is given to answer the question that tells whether it
// has handled the moves queued to it (milliseconds). Asked only of windows
// that still stand where a move left from, once per thread and rebuild.
inline constexpr uint32_t kRefusalAnswerMs = 20;
// A move queued this recently is not judged yet: its owner is likely still
// on its way to it, and the question would only wait for it.
inline constexpr uint32_t kRefusalSettleMs = 500;
// At most this many owners are asked in one check, so a rebuild never waits
// long on busy programs; the others are asked at the next one.
inline constexpr int kRefusalQuestions = 5;
// A window found immovable is tried again with a move by this many pixels
// to the right; when it takes that, it is put back and managed again.
inline constexpr int32_t kProbeStepPx = 1;

// What the checks read and change: the moves still on their way and the
// windows found not to move (both the mover's), the table (for names), the
// log, and the shell's report.
struct RefusalCheck {
    WindowMover& mover;
    WindowTableView table;
    DebugLog& log;
    const AppEvents& events;
};

// Run after each rebuild of the window table: checks again the windows found
// before, then marks the windows whose owner answered and left them where a
// queued move started from. Ends with ReportImmovableWindows.
void CheckRefusedMoves(const RefusalCheck& check);
// One log line for each window newly found immovable (once per window and
// session) and one report to the shell when any was found.
void ReportImmovableWindows(const RefusalCheck& check);

}  // namespace orv

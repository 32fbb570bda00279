#include "tracking/refused_moves.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/debug_log.h"
#include "tracking/snapshot.h"

namespace orv {

namespace {

constexpr uint32_t kQueuedMove = ws::kSwpNoSize | ws::kSwpNoZOrder | ws::kSwpNoActivate | ws::kSwpAsyncWindowPos;

// Whether the window's owner has handled everything queued to it: one
// question per thread and check, none to a window the system calls hung.
class Answers {
public:
    explicit Answers(WindowSystem& ws) : ws_(ws) {}
    bool Answered(WindowHandle window) {
        const uint32_t thread = ws_.GetWindowThreadId(window);
        const auto it = byThread_.find(thread);
        if (it != byThread_.end()) return it->second;
        if (static_cast<int>(byThread_.size()) >= kRefusalQuestions) return false;
        const bool answered = !ws_.IsHungAppWindow(window) && ws_.AnswersWithin(window, kRefusalAnswerMs);
        byThread_.emplace(thread, answered);
        return answered;
    }

private:
    WindowSystem& ws_;
    std::unordered_map<uint32_t, bool> byThread_;
};

std::string ClassNameOf(const RefusalCheck& check, WindowHandle window) {
    for (const WindowEntry& e : check.table)
        if (e.Handle == window) return e.ClassName;
    return TrimApiString(check.mover.ws().GetClassName(window));
}

// The windows found before: a window that is gone or now another process's
// is forgotten; one that takes a probing move is put back and managed again.
void CheckAgain(const RefusalCheck& check, Answers& answers) {
    WindowSystem& ws = check.mover.ws();
    ImmovableWindows& immovable = check.mover.Immovable;
    std::vector<WindowHandle> handles;
    for (const auto& [window, record] : immovable.All()) handles.push_back(window);
    for (const WindowHandle window : handles) {
        ImmovableWindow& record = *immovable.Find(window);
        Rect live;
        if (!ws.IsWindow(window) || ws.GetWindowProcessId(window) != record.processId || !ws.GetWindowRect(window, live)) {
            immovable.Forget(window);
            continue;
        }
        if (record.probeFrom) {
            const Rect from = *record.probeFrom;
            if (live == from) {
                // Still where it was once its owner answered: it refused again.
                if (answers.Answered(window)) record.probeFrom.reset();
                continue;
            }
            // It took the probe (put back), or something else moved it: it moves.
            if (live == from.Offset(kProbeStepPx, 0))
                ws.SetWindowPos(window, ws::kInsertTop, from.left, from.top, 0, 0, kQueuedMove);
            immovable.Forget(window);
            check.log.Add("movable:" + std::to_string(static_cast<int32_t>(window)) + "/" + ClassNameOf(check, window));
            continue;
        }
        if (ws.SetWindowPos(window, ws::kInsertTop, live.left + kProbeStepPx, live.top, 0, 0, kQueuedMove))
            record.probeFrom = live;
        else
            record.refusal = Refusal::CallFails;
    }
}

// Moves queued to windows whose owner has answered since, and which still
// stand where the moves started from: the owner kept them in place.
void FindUndoneMoves(const RefusalCheck& check, Answers& answers) {
    WindowSystem& ws = check.mover.ws();
    auto& plans = check.mover.PendingMoves;
    for (auto it = plans.begin(); it != plans.end();) {
        const WindowHandle window = it->first;
        const WindowMover::PendingMove& plan = it->second;
        const Rect& to = plan.steps.back();
        Rect live;
        // Sized or restacked only, too recent, or not at the start: nothing to tell here.
        if ((to.left == plan.from.left && to.top == plan.from.top) ||
            check.mover.clock().TickCount() - plan.queuedAtMs < kRefusalSettleMs || !ws.GetWindowRect(window, live) ||
            live != plan.from || !answers.Answered(window)) {
            ++it;
            continue;
        }
        // Read again: by the answer, everything queued before has been handled.
        if (!ws.GetWindowRect(window, live) || live != plan.from) {
            ++it;
            continue;
        }
        check.mover.Immovable.Mark(window, Refusal::Undone, ws.GetWindowProcessId(window));
        it = plans.erase(it);
    }
}

}  // namespace

void CheckRefusedMoves(const RefusalCheck& check) {
    Answers answers(check.mover.ws());
    CheckAgain(check, answers);
    FindUndoneMoves(check, answers);
    ReportImmovableWindows(check);
}

void ReportImmovableWindows(const RefusalCheck& check) {
    ImmovableWindows& immovable = check.mover.Immovable;
    bool any = false;
    for (const WindowHandle window : immovable.TakeFound()) {
        const ImmovableWindow* record = immovable.Find(window);
        if (!record) continue;
        any = true;
        if (!immovable.FirstReport(window, record->processId)) continue;
        check.log.Add("immovable:" + std::to_string(static_cast<int32_t>(window)) + "/" + ClassNameOf(check, window) +
                             (record->refusal == Refusal::CallFails ? " refused" : " undone"));
    }
    if (!any) return;
    Report(check.events.ImmovableFound);
}

}  // namespace orv

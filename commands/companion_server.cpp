#include "commands/companion_server.h"

#include <algorithm>

#include "commands/companion_request.h"

namespace orv {

namespace {

// Longer than a page move of many windows under load; a window that never
// arrives must not keep the caller for ever.
constexpr uint32_t kSettleLimitMs = 3000;

}  // namespace

void CompanionServer::Finish(uint64_t client, int code, const std::string& text) {
    link_.Send(client, EndLine(code, text));
    link_.Close(client);
}

void CompanionServer::Turn() {
    // A handler pumps messages, and with them this turn's timer: the inner
    // turn leaves the requests to the outer one.
    if (turning_) return;
    turning_ = true;
    struct Lower {
        bool& flag;
        ~Lower() { flag = false; }
    } lower{turning_};
    std::deque<CompanionLink::Request> now;
    now.swap(waiting_);
    for (CompanionLink::Request& r : link_.Poll()) now.push_back(std::move(r));
    for (const CompanionLink::Request& r : now) Answer(r);
    const uint32_t at = host_.now();
    std::erase_if(settling_, [&](const Settling& s) {
        if (!host_.settled() && at - s.since < kSettleLimitMs) return false;
        Finish(s.client, kCompanionDone, "");
        return true;
    });
}

void CompanionServer::Answer(const CompanionLink::Request& request) {
    const ParsedRequest parsed = ParseCompanionWords(SplitRequestLine(request.line));
    if (!parsed.ok) {
        Finish(request.client, kCompanionUsage, parsed.error);
        return;
    }
    const CompanionRequest& r = parsed.request;
    if (r.kind == CompanionRequest::Kind::Status) {
        if (link_.Send(request.client, OutLine(host_.status()))) Finish(request.client, kCompanionDone, "");
        return;
    }
    if (r.kind == CompanionRequest::Kind::Watch) {
        watchers_.push_back(request.client);
        return;
    }
    const CommandRefusal refusal = table_.RefusalNow(r.command);
    if (refusal == CommandRefusal::Busy || (refusal == CommandRefusal::None && !host_.idle())) {
        waiting_.push_back(request);
        return;
    }
    if (refusal != CommandRefusal::None) {
        Finish(request.client, kCompanionRefused, std::string(RefusalReason(refusal)));
        return;
    }
    // The program ends inside the command: the answer goes first.
    if (r.command == "exit") Finish(request.client, kCompanionDone, "");
    const CommandOutcome outcome = table_.Run(r.command, r.args, CommandSource::Companion);
    if (r.command == "exit") return;
    if (outcome.Done()) settling_.push_back({request.client, host_.now()});
    else if (outcome.failure == kOutsideGridText || outcome.failure == kNoSuchMonitorText)
        Finish(request.client, kCompanionUsage, outcome.failure);
    else Finish(request.client, kCompanionRefused, outcome.Reason());
}

void CompanionServer::Broadcast(const std::string& line) {
    std::erase_if(watchers_, [&](uint64_t client) { return !link_.Send(client, OutLine(line)); });
}

}  // namespace orv

#pragma once
// The program's side of the console companion: reads requests from the
// link at each turn, runs them through the command table, answers with the
// exit code the companion returns, and tells watchers of every page move.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "commands/command_table.h"
#include "platform/companion_link.h"

namespace orv {

class CompanionServer {
public:
    // `status` gives the state as one JSON object.
    CompanionServer(CompanionLink& link, CommandTable& table, std::function<std::string()> status)
        : link_(link), table_(table), status_(std::move(status)) {}
    // Answers what has arrived. A command refused only because a page move
    // is being made waits for a later turn, so the caller still gets it done.
    void Turn();
    // One JSON line to every watcher; those that have gone are dropped.
    void Broadcast(const std::string& line);
    size_t Watchers() const { return watchers_.size(); }

private:
    void Answer(const CompanionLink::Request& request);
    void Finish(uint64_t client, int code, const std::string& text);

    CompanionLink& link_;
    CommandTable& table_;
    std::function<std::string()> status_;
    std::deque<CompanionLink::Request> waiting_;
    std::vector<uint64_t> watchers_;
    bool turning_ = false;
};

}  // namespace orv

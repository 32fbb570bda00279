#pragma once
// The program's side of the console companion: reads requests from the
// link at each turn, runs them through the command table, answers with the
// exit code the companion returns, and tells watchers of every page move.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/command_table.h"
#include "platform/companion_link.h"

namespace orv {

class CompanionServer {
public:
    struct Host {
        // The state as one JSON object.
        std::function<std::string()> status;
        // Nothing is under way that would hold a page move back.
        std::function<bool()> idle;
        // Every window the last command moved is where it was sent.
        std::function<bool()> settled;
        // Milliseconds, for the longest wait for `settled`.
        std::function<uint32_t()> now;
    };
    CompanionServer(CompanionLink& link, CommandTable& table, Host host)
        : link_(link), table_(table), host_(std::move(host)) {}
    // Answers what has arrived. A command waits for a turn when the program
    // is idle, and its answer until the windows are where it sent them, so
    // the caller returns once the move is made.
    void Turn();
    // One JSON line to every watcher; those that have gone are dropped.
    void Broadcast(const std::string& line);
    size_t Watchers() const { return watchers_.size(); }

private:
    void Answer(const CompanionLink::Request& request);
    void Finish(uint64_t client, int code, const std::string& text);

    CompanionLink& link_;
    CommandTable& table_;
    Host host_;
    std::deque<CompanionLink::Request> waiting_;
    struct Settling {
        uint64_t client;
        uint32_t since;
    };
    std::vector<Settling> settling_;
    std::vector<uint64_t> watchers_;
    bool turning_ = false;
};

}  // namespace orv

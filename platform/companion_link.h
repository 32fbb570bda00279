#pragma once
// The way from the console companion to the running program and back. The
// program asks it for requests at each turn of its loop and never waits on
// it; a client that goes away mid-request is simply dropped.
#include <cstdint>
#include <string>
#include <vector>

namespace orv {

class CompanionLink {
public:
    virtual ~CompanionLink() = default;
    struct Request {
        uint64_t client = 0;
        std::string line;  // one request, without its line end
    };
    // The requests that arrived since the last call. Never waits.
    virtual std::vector<Request> Poll() = 0;
    // Queues one reply line for `client`; false when it has gone.
    virtual bool Send(uint64_t client, const std::string& line) = 0;
    // Ends the conversation once what was queued has gone out.
    virtual void Close(uint64_t client) = 0;
};

}  // namespace orv

#pragma once
// The companion's link in the sim: a test connects clients, each with one
// request line, reads what was sent back, and may hang a client up.
#include <map>
#include <string>
#include <vector>

#include "platform/companion_link.h"

namespace orv::sim {

class SimCompanionLink : public CompanionLink {
public:
    struct Client {
        std::vector<std::string> received;
        bool closed = false;  // the program ended the conversation
        bool gone = false;    // the client hung up
    };
    // A client connects and sends `line`; its id.
    uint64_t Connect(const std::string& line) {
        const uint64_t id = ++last_;
        clients_[id];
        arrived_.push_back({id, line});
        return id;
    }
    void HangUp(uint64_t id) { clients_[id].gone = true; }
    const Client& Of(uint64_t id) { return clients_[id]; }

    std::vector<Request> Poll() override {
        std::vector<Request> out;
        out.swap(arrived_);
        std::erase_if(out, [&](const Request& r) { return clients_[r.client].gone; });
        return out;
    }
    bool Send(uint64_t client, const std::string& line) override {
        Client& c = clients_[client];
        if (c.gone || c.closed) return false;
        c.received.push_back(line);
        return true;
    }
    void Close(uint64_t client) override { clients_[client].closed = true; }

private:
    uint64_t last_ = 0;
    std::map<uint64_t, Client> clients_;
    std::vector<Request> arrived_;
};

}  // namespace orv::sim

#pragma once
// The console companion's pipe. Its name carries the session and the user,
// its DACL admits the user alone, remote clients are refused, and the first
// instance must be ours: no other user's or session's program answers, and
// no one can sit on the name before us.
#include <memory>
#include <string>
#include <vector>

#include "platform/companion_link.h"

namespace orv::win32 {

// \\.\pipe\Orvane-<session>-<user SID>, for this process's session and user;
// empty when they cannot be read.
std::wstring CompanionPipeName();

// The program's end: overlapped handles, polled without waiting.
class Win32CompanionLink : public CompanionLink {
public:
    Win32CompanionLink();
    ~Win32CompanionLink() override;
    Win32CompanionLink(const Win32CompanionLink&) = delete;
    Win32CompanionLink& operator=(const Win32CompanionLink&) = delete;

    std::vector<Request> Poll() override;
    bool Send(uint64_t client, const std::string& line) override;
    void Close(uint64_t client) override;

    struct Connection;

private:
    bool Listen();
    void Flush(Connection& c);

    std::wstring name_;
    bool firstMade_ = false;
    std::unique_ptr<Connection> listening_;
    std::vector<std::unique_ptr<Connection>> clients_;
    uint64_t lastId_ = 0;
};

}  // namespace orv::win32

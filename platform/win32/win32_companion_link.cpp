#include "platform/win32/win32_companion_link.h"

#include "platform/win32/win32_api.h"

#include <sddl.h>

#include <algorithm>

namespace orv::win32 {

namespace {

constexpr DWORD kBufferBytes = 64 * 1024;
// A client that has sent no whole request by then, or has not hung up after
// its answer, is let go: a stuck or dead client must not hold a handle for ever.
constexpr ULONGLONG kIdleLimitMs = 10000;
constexpr size_t kLongestRequest = 1024;

std::wstring UserSid() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
    std::wstring sid;
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> buffer(size);
    if (size != 0 && GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) {
        LPWSTR text = nullptr;
        if (ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text)) {
            sid = text;
            LocalFree(text);
        }
    }
    CloseHandle(token);
    return sid;
}

}  // namespace

std::wstring CompanionPipeName() {
    DWORD session = 0;
    if (!ProcessIdToSessionId(GetCurrentProcessId(), &session)) return {};
    const std::wstring sid = UserSid();
    if (sid.empty()) return {};
    return L"\\\\.\\pipe\\Orvane-" + std::to_wstring(session) + L"-" + sid;
}

namespace {

// The pipe's DACL: full access for the user, no one else.
std::wstring UserOnlyDacl() { return L"D:P(A;;GA;;;" + UserSid() + L")"; }

}  // namespace

struct Win32CompanionLink::Connection {
    HANDLE pipe = INVALID_HANDLE_VALUE;
    uint64_t id = 0;
    OVERLAPPED readOv{};
    OVERLAPPED writeOv{};
    bool reading = false;
    bool writing = false;
    char buffer[4096];
    std::string in;
    std::string out;       // queued, not yet handed to WriteFile
    std::string inFlight;  // handed to WriteFile, not yet completed
    bool requested = false;
    bool closing = false;
    bool gone = false;
    ULONGLONG since = GetTickCount64();

    ~Connection() {
        if (pipe == INVALID_HANDLE_VALUE) return;
        // The system writes into the OVERLAPPEDs until the cancel completes.
        CancelIoEx(pipe, nullptr);
        DWORD n = 0;
        if (reading) GetOverlappedResult(pipe, &readOv, &n, TRUE);
        if (writing) GetOverlappedResult(pipe, &writeOv, &n, TRUE);
        CloseHandle(pipe);
    }
};

Win32CompanionLink::Win32CompanionLink() : name_(CompanionPipeName()) { Listen(); }

Win32CompanionLink::~Win32CompanionLink() = default;

bool Win32CompanionLink::Listen() {
    if (name_.empty()) return false;
    const std::wstring sddl = UserOnlyDacl();
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &descriptor, nullptr))
        return false;
    SECURITY_ATTRIBUTES sa{sizeof sa, descriptor, FALSE};
    const DWORD open = PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | (firstMade_ ? 0 : FILE_FLAG_FIRST_PIPE_INSTANCE);
    const DWORD mode = PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_REJECT_REMOTE_CLIENTS;
    HANDLE pipe = CreateNamedPipeW(name_.c_str(), open, mode, PIPE_UNLIMITED_INSTANCES, kBufferBytes, kBufferBytes, 0, &sa);
    LocalFree(descriptor);
    if (pipe == INVALID_HANDLE_VALUE) {
        // Another program holds the name (a second copy of ours): no companion here.
        if (!firstMade_) name_.clear();
        return false;
    }
    firstMade_ = true;
    auto c = std::make_unique<Connection>();
    c->pipe = pipe;
    c->readOv.hEvent = nullptr;
    if (ConnectNamedPipe(pipe, &c->readOv)) {
        c->reading = false;
    } else {
        const DWORD error = GetLastError();
        if (error == ERROR_IO_PENDING) c->reading = true;  // waiting for a client
        else if (error != ERROR_PIPE_CONNECTED) return false;
    }
    listening_ = std::move(c);
    return true;
}

void Win32CompanionLink::Flush(Connection& c) {
    DWORD n = 0;
    if (c.writing) {
        if (!GetOverlappedResult(c.pipe, &c.writeOv, &n, FALSE)) {
            if (GetLastError() == ERROR_IO_INCOMPLETE) return;
            c.gone = true;
            c.writing = false;
            return;
        }
        c.writing = false;
        c.inFlight.erase(0, n);
        if (!c.inFlight.empty()) c.out.insert(0, c.inFlight);
        c.inFlight.clear();
    }
    if (c.out.empty()) return;
    c.inFlight.swap(c.out);
    c.writeOv = OVERLAPPED{};
    if (WriteFile(c.pipe, c.inFlight.data(), static_cast<DWORD>(c.inFlight.size()), nullptr, &c.writeOv) ||
        GetLastError() == ERROR_IO_PENDING) {
        c.writing = true;
        return;
    }
    c.gone = true;
}

std::vector<CompanionLink::Request> Win32CompanionLink::Poll() {
    std::vector<Request> requests;
    // A client arrived at the listening instance: it becomes a conversation,
    // and a new instance listens.
    if (listening_) {
        DWORD n = 0;
        bool connected = !listening_->reading;
        if (!connected && GetOverlappedResult(listening_->pipe, &listening_->readOv, &n, FALSE)) connected = true;
        if (connected) {
            listening_->reading = false;
            listening_->id = ++lastId_;
            listening_->since = GetTickCount64();
            clients_.push_back(std::move(listening_));
            Listen();
        }
    } else if (!name_.empty()) {
        Listen();
    }
    const ULONGLONG now = GetTickCount64();
    for (auto& cp : clients_) {
        Connection& c = *cp;
        Flush(c);
        // Reads go on after the request: the end of the pipe is how a
        // client's leaving is seen.
        for (int rounds = 0; rounds < 8 && !c.gone; ++rounds) {
            DWORD n = 0;
            if (c.reading) {
                if (!GetOverlappedResult(c.pipe, &c.readOv, &n, FALSE)) {
                    if (GetLastError() == ERROR_IO_INCOMPLETE) break;
                    c.gone = true;
                    break;
                }
                c.reading = false;
                c.in.append(c.buffer, n);
            }
            if (!c.requested) {
                const size_t end = c.in.find('\n');
                if (end != std::string::npos) {
                    std::string line = c.in.substr(0, end);
                    if (!line.empty() && line.back() == '\r') line.pop_back();
                    requests.push_back({c.id, line});
                    c.requested = true;
                    c.since = now;
                } else if (c.in.size() > kLongestRequest) {
                    c.gone = true;
                    break;
                }
            }
            if (c.requested) c.in.clear();
            c.readOv = OVERLAPPED{};
            if (ReadFile(c.pipe, c.buffer, sizeof c.buffer, nullptr, &c.readOv) || GetLastError() == ERROR_IO_PENDING) {
                c.reading = true;
            } else {
                c.gone = true;
            }
        }
        const bool idle = (!c.requested || c.closing) && now - c.since > kIdleLimitMs;
        if (idle) c.gone = true;
    }
    std::erase_if(clients_, [](const std::unique_ptr<Connection>& c) { return c->gone; });
    return requests;
}

bool Win32CompanionLink::Send(uint64_t client, const std::string& line) {
    for (auto& c : clients_) {
        if (c->id != client) continue;
        if (c->gone || c->closing) return false;
        c->out += line + "\n";
        Flush(*c);
        return !c->gone;
    }
    return false;
}

void Win32CompanionLink::Close(uint64_t client) {
    for (auto& c : clients_) {
        if (c->id != client) continue;
        // Kept until the client has read its answer and hung up, or the idle
        // limit passes: closing now could throw away an answer not yet read.
        c->closing = true;
        c->since = GetTickCount64();
        Flush(*c);
    }
}

}  // namespace orv::win32

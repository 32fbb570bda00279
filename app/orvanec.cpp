// orvanec.exe: the console companion. Sends one request to the Orvane
// running in this session for this user, prints what it answers, and exits
// with the code it gives (0 done, 1 not running, 2 bad arguments, 3 not
// allowed now).
#include "platform/win32/win32_api.h"

#include <string>
#include <vector>

#include "commands/companion_request.h"
#include "core/program.h"
#include "platform/win32/win32_companion_link.h"
#include "platform/win32/win32_convert.h"

namespace {

// Upper bound of one wait for a free pipe instance. Connect may wait up to three times, so a busy
// pipe can hold the caller for about 15 seconds.
constexpr DWORD kBusyWaitMs = 5000;

// A console shows UTF-16; a file or a pipe gets the UTF-8 bytes.
void Write(DWORD which, const std::string& utf8) {
    HANDLE out = GetStdHandle(which);
    // A process may have no such standard handle; the text is then dropped and the exit code alone
    // tells the result.
    if (out == nullptr || out == INVALID_HANDLE_VALUE) return;
    DWORD mode = 0, n = 0;
    // GetConsoleMode succeeds only on a console handle, which makes it the test for redirected
    // output.
    if (GetConsoleMode(out, &mode)) {
        const std::wstring wide = orv::win32::Widen(utf8);
        WriteConsoleW(out, wide.data(), static_cast<DWORD>(wide.size()), &n, nullptr);
    } else {
        WriteFile(out, utf8.data(), static_cast<DWORD>(utf8.size()), &n, nullptr);
    }
}

int Fail(int code, const std::string& text) {
    Write(STD_ERROR_HANDLE, text + "\n");
    return code;
}

// Another client can take the instance between the wait and the next open, hence the loop. Any
// error other than a busy pipe, or a wait that times out, gives up at once.
HANDLE Connect(const std::wstring& name) {
    for (int tries = 0; tries < 3; ++tries) {
        HANDLE pipe = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (pipe != INVALID_HANDLE_VALUE) return pipe;
        if (GetLastError() != ERROR_PIPE_BUSY || !WaitNamedPipeW(name.c_str(), kBusyWaitMs)) break;
    }
    return INVALID_HANDLE_VALUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i) words.push_back(orv::win32::Narrow(argv[i], wcslen(argv[i])));
    // Its own version needs no running program.
    if (words.size() == 1 && words[0] == "version") {
        Write(STD_OUTPUT_HANDLE, std::string(orv::kVersionText) + "\n");
        return 0;
    }
    const orv::ParsedRequest parsed = orv::ParseCompanionWords(words);
    // Checked before connecting, so bad arguments give 2 even when the program is not running.
    if (!parsed.ok) return Fail(orv::kCompanionUsage, parsed.error + "\n" + orv::kCompanionUsageText);
    const std::wstring name = orv::win32::CompanionPipeName();
    HANDLE pipe = name.empty() ? INVALID_HANDLE_VALUE : Connect(name);
    if (pipe == INVALID_HANDLE_VALUE) return Fail(orv::kCompanionNotRunning, orv::kNotRunningText);
    const std::string request = orv::RequestLine(words) + "\n";
    DWORD n = 0;
    if (!WriteFile(pipe, request.data(), static_cast<DWORD>(request.size()), &n, nullptr)) {
        CloseHandle(pipe);
        return Fail(orv::kCompanionNotRunning, orv::kNotRunningText);
    }
    std::string pending;
    char buffer[4096];
    // One read may bring part of a line or several lines. After "out a\nen" the loop prints "a"
    // and keeps "en" in pending until the rest arrives.
    while (ReadFile(pipe, buffer, sizeof buffer, &n, nullptr) && n > 0) {
        pending.append(buffer, n);
        for (size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            const orv::ReplyLine reply = orv::ParseReplyLine(pending.substr(0, end));
            pending.erase(0, end + 1);
            if (reply.kind == orv::ReplyLine::Kind::Out) {
                Write(STD_OUTPUT_HANDLE, reply.text + "\n");
            } else if (reply.kind == orv::ReplyLine::Kind::End) {
                // The end line settles the exit code; whatever follows it in pending is ignored.
                CloseHandle(pipe);
                if (!reply.text.empty()) Write(STD_ERROR_HANDLE, reply.text + "\n");
                if (reply.code == orv::kCompanionUsage) Write(STD_ERROR_HANDLE, std::string(orv::kCompanionUsageText) + "\n");
                return reply.code;
            }
        }
    }
    // Reached when the pipe closes or fails before an end line; an unfinished line in pending is
    // dropped.
    CloseHandle(pipe);
    return Fail(orv::kCompanionNotRunning, "Orvane ended before answering");
}

// Fuzzes the page journal's reader. Whatever the bytes: no crash, no hang,
// and a text that reads is exactly the text the writer makes of what it read
// (one canonical form, so nothing a reader accepts can mean two things).
// A first byte 'S' asks for the rest to be sealed with a correct last line,
// so the fuzzer reaches past the checksum into the lines it guards.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/page_journal.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "journal round trip: %s\n", what);
    std::abort();
}

// The last line as the writer seals a text: the window lines and FNV-1a of
// everything before it (written here from its definition).
std::string Sealed(std::string_view body) {
    uint32_t hash = 2166136261u;
    size_t windows = 0;
    for (size_t i = 0; i < body.size(); ++i) {
        hash ^= static_cast<unsigned char>(body[i]);
        hash *= 16777619u;
        if ((i == 0 || body[i - 1] == '\n') && body.substr(i, 7) == "window ") ++windows;
    }
    char end[40];
    std::snprintf(end, sizeof end, "end %zu %08x\n", windows, hash);
    return std::string(body) + end;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace orv;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string sealed;
    if (!input.empty() && input[0] == 'S') {
        sealed = Sealed(input.substr(1));
        input = sealed;
    }
    Journal journal;
    if (!ReadJournal(input, journal)) return 0;
    const std::string written = WriteJournal(journal);
    if (written != input) Fail("an accepted text is not the writer's own");
    Journal again;
    if (!ReadJournal(written, again)) Fail("the writer's text does not read");
    if (!(again == journal)) Fail("the journal changed on the way");
    for (const JournalWindow& w : journal.windows)
        if (!IsSameWindow(w, w.processId, w.className, w.exeName)) Fail("an entry is not its own window");
    return 0;
}

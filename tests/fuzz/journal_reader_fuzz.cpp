// Fuzzes the page journal's reader. Whatever the bytes: no crash, no hang,
// and a text that reads is exactly the text the writer makes of what it read
// (one canonical form, so nothing a reader accepts can mean two things).
// What reads is then fed to the restore: entries outside the coordinates
// are dropped, every entry left is its own window where the journal put it,
// and the place each is brought into sight at lies within the coordinates.
// A first byte 'S' asks for the rest to be sealed with a correct last line,
// so the fuzzer reaches past the checksum into the lines it guards.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/page_journal.h"
#include "model/in_sight.h"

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

bool InRange(int64_t v) { return v >= -32768 && v <= 32767; }
bool InRange(const orv::Rect& r) { return InRange(r.left) && InRange(r.top) && InRange(r.right) && InRange(r.bottom); }

// The restore's and the guardian's steps over what was read.
void FeedTheRestore(orv::Journal journal) {
    using namespace orv;
    const size_t before = journal.windows.size();
    const size_t dropped = DropEntriesOutOfRange(journal);
    if (dropped + journal.windows.size() != before) Fail("the drop miscounted");
    const Coordinates coords = CoordinatesOf(journal);
    // The monitors as the guardian takes them from a journal.
    const SightArea area = journal.monitors.size() > 1
                               ? SightArea(journal.screen, DesktopOriginOf(journal), journal.monitors)
                               : SightArea(journal.screen, HasPages(journal) ? journal.workArea
                                                                             : Rect{0, journal.workAreaTop, journal.screen.w,
                                                                                    journal.screen.h});
    for (const JournalWindow& w : journal.windows) {
        const Rect onScreen = coords.VirtualToScreen(w.rect);
        if (!InRange(onScreen) || (journal.closed && !InRange(w.leftAt))) Fail("an entry outside the coordinates stayed");
        LiveWindow live{w.processId, w.processStart, w.className, w.exeName, onScreen};
        // A process that started after the journal was written is in none of
        // its entries (a clock set back can write one).
        const bool possible = journal.written == 0 || w.processStart <= journal.written;
        if (IsSameWindow(w, journal, live, PlaceKept::Size) != possible) Fail("an entry is not its own window");
        if (journal.closed) {
            live.rect = w.leftAt;
            if (IsSameWindow(w, journal, live, PlaceKept::Exact) != possible) Fail("a window left in place is not its own");
        }
        for (const Maximized maximized : {Maximized::No, Maximized::Yes}) {
            if (IsInSight(onScreen, area, maximized)) continue;
            const Point to = PlaceInSight(onScreen, journal.viewPos, area, maximized);
            if (!InRange(to.x) || !InRange(to.y)) Fail("a window was brought outside the coordinates");
        }
    }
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
    FeedTheRestore(journal);
    return 0;
}

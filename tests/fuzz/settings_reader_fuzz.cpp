// Fuzzes the settings file from its bytes: the encoding step (a byte-order
// mark of UTF-16 or UTF-8, or the code page, taken here as UTF-8 since the
// code-page conversion belongs to the platform), then the reader. Whatever
// the input: no crash, no hang, every value lies in its key's range, and a
// file that loads saves to a text that loads back to the same settings,
// rules and kept lines, and saves again to the same text.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "settings/settings_encoding.h"
#include "settings/settings_keys.h"
#include "tests/settings/settings_model.h"

namespace {

using namespace orv;

using test::Model;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "settings round trip: %s\n", what);
    std::abort();
}

// A value the reader let through that the program cannot use (a grid of 0
// pages, an opacity of 5) is a finding even when it round-trips.
void CheckRanges(const Model& m) {
    const Settings& s = m.settings;
    for (const SettingKey& key : SettingKeys()) {
        // A text has no range; one line break in it would split the file's line.
        if (key.textMember) {
            if ((s.*key.textMember).find_first_of("\r\n") != std::string::npos) Fail("a line break in a text value");
            continue;
        }
        int64_t v = 0;
        if (key.int16Member) v = s.*key.int16Member;
        else if (key.int32Member) v = s.*key.int32Member;
        else if (key.colourMember) v = s.*key.colourMember;
        else v = 8 * int64_t{m.pullUnits};
        if (!key.range.Holds(v)) {
            std::fprintf(stderr, "%s=%lld\n", key.key, static_cast<long long>(v));
            Fail("a value outside its key's range");
        }
    }
    for (size_t n = 0; n < s.JumpKeyCode.size(); ++n) {
        if (!kJumpKeyCodeRange.Holds(s.JumpKeyCode[n])) Fail("a jump key code outside its range");
        if (s.JumpKeyX[n] < 0 || s.JumpKeyX[n] > s.hMulti) Fail("a jump column beyond the grid");
        if (s.JumpKeyY[n] < 0 || s.JumpKeyY[n] > s.vMulti) Fail("a jump row beyond the grid");
    }
    for (const RuleList& list : kRuleLists)
        for (const RuleEntry& e : RowOf(m.rules, list))
            if (!InCoordinateRange(e.X) || !InCoordinateRange(e.Y)) Fail("a rule place outside the coordinates");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const DecodedFile decoded = DecodeSettingsBytes(input);
    Model first;
    const ReadResult r = first.Read(decoded.text);
    if (!r.ok) {
        if (r.line < 1) Fail("a failure without its line");
        return 0;
    }
    CheckRanges(first);
    const std::string written = first.Write();

    Model second;
    const ReadResult r2 = second.Read(written);
    if (!r2.ok) Fail(r2.reason);
    if (!r2.corrections.empty()) Fail("the saved file needed corrections");
    if (!(first.settings == second.settings)) Fail("settings changed");
    if (!(first.rules == second.rules)) Fail("rules changed");
    if (first.pullUnits != second.pullUnits) Fail("Pull changed");

    const std::string rewritten = second.Write();
    if (rewritten != written) Fail("the second save differs from the first");
    return 0;
}

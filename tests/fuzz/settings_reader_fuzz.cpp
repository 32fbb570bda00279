// Fuzzes the settings reader over UTF-8 text (the code-page conversion sits
// outside it). Whatever the input: no crash, no hang, and a file that loads
// saves to a text that loads back to the same settings, rules and kept lines,
// and saves again to the same text.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "settings/settings_keys.h"
#include "tests/settings/settings_model.h"

namespace {

using namespace orv;

using test::Model;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "settings round trip: %s\n", what);
    std::abort();
}

// The file keeps 24 bits of a colour; everything else must survive whole.
Settings As24BitColours(Settings s) {
    for (const SettingKey& key : SettingKeys())
        if (key.colourMember) s.*key.colourMember &= 0xFFFFFF;
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    Model first;
    const ReadResult r = first.Read(input);
    if (!r.ok) {
        if (r.line < 1) Fail("a failure without its line");
        return 0;
    }
    const std::string written = first.Write();

    Model second;
    const ReadResult r2 = second.Read(written);
    if (!r2.ok) Fail(r2.reason);
    if (!(As24BitColours(first.settings) == second.settings)) Fail("settings changed");
    if (!(first.rules == second.rules)) Fail("rules changed");
    if (first.pullUnits != second.pullUnits) Fail("Pull changed");

    const std::string rewritten = second.Write();
    if (rewritten != written) Fail("the second save differs from the first");
    return 0;
}

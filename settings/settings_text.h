#pragma once
// The settings file as text, without the App: the reader takes UTF-8 text
// (the caller converts from the ANSI code page) and fills the settings and
// rule lists; the writer makes the whole file from them. Both walk the one key
// table of settings_keys.h.

#include <cstdint>
#include <string>
#include <string_view>

#include "rules/rule_lists.h"  // the rule lists are sections of the settings file
#include "settings/settings.h"

namespace orv {

// What the file holds, wherever it lives (in the App: app.settings,
// app.rules, app.state.PullUnits).
struct SettingsModel {
    Settings& settings;
    FixedWindowRules& rules;
    int16_t& PullUnits;  // Pull in MoveUnit steps of 8 pixels
};

struct ReadOptions {
    bool layeredWindows = true;  // false: AnimationType is forced to 0 (no fading)
};

struct ReadResult {
    bool ok = true;
    int line = 0;                // 1-based number of the failing line
    const char* reason = "";     // for the log and for tests
};

// Reads the lines over what the model holds. User rule entries go after the
// built-in exclusion entries and from index 0 of the placement rows;
// KeptLines is emptied first. On success the load corrections are applied.
// On failure everything read before the failing line stays in the model,
// as the defaults procedure that follows does not undo rule entries, jump
// keys, kept lines or the marker.
ReadResult ReadSettingsText(std::string_view utf8, const SettingsModel& model, const ReadOptions& options);

// The corrections the loader makes after a successful read: hotkeys without
// a modifier are switched off, Win alone as the edge-scroll mask becomes
// Ctrl+Win, jump-key columns and rows are clamped to the pages, and a poll
// interval outside 55..5000 ms becomes 500.
void ApplyLoadCorrections(Settings& settings);

// The whole file, CR LF after every line.
std::string WriteSettingsText(const Settings& settings, const FixedWindowRules& rules, int16_t pullUnits);

inline constexpr size_t kMaxKeptLines = 64;
// A row takes entries from the file only below this index, built-ins counted.
inline constexpr int kFileRowLimit = 127;

}  // namespace orv

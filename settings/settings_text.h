#pragma once
// The settings file as text, without the App: the reader takes UTF-8 text
// (the caller converts from the ANSI code page) and fills the settings and
// rule lists; the writer makes the whole file from them. Both walk the one key
// table of settings_keys.h.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/rule_lists.h"  // the rule lists are sections of the settings file
#include "model/settings.h"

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
    // One line for the log per value brought into its range, naming the key.
    std::vector<std::string> corrections;
    // Rule lines beyond their row's room, as read; they are kept with the
    // unrecognised lines, so the next save loses none of them.
    std::vector<std::string> rulesNotLoaded;
    // Unrecognised lines past kKeptTextLimit, which the next save drops.
    size_t linesNotKept = 0;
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
// Ctrl+Win, and jump-key columns and rows are clamped to the pages. A jump
// target that changes adds a line to `corrections`.
void ApplyLoadCorrections(Settings& settings, std::vector<std::string>& corrections);
// Adds the log line of a value that was brought into its range.
void AddCorrection(std::vector<std::string>& corrections, std::string_view key, int64_t read, int64_t used);

// The whole file, CR LF after every line.
std::string WriteSettingsText(const Settings& settings, const FixedWindowRules& rules, int16_t pullUnits);

// Unrecognised lines are all kept while their text stays within this many
// bytes; a file beyond it is not a settings file a person wrote.
inline constexpr size_t kKeptTextLimit = size_t{1} << 20;
// A row takes entries from the file only below this index, built-ins counted.
inline constexpr int kFileRowLimit = 127;

}  // namespace orv

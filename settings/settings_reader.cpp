#include <array>
#include <cmath>

#include "platform/geometry.h"

#include "settings/page_names.h"
#include "settings/settings_keys.h"
#include "settings/settings_number.h"
#include "settings/settings_text.h"

namespace orv {

namespace {

// Compares a lower-cased text with a key as the tables spell it.
bool EqualsLowered(std::string_view lowered, std::string_view key) {
    if (lowered.size() != key.size()) return false;
    for (size_t i = 0; i < key.size(); ++i) {
        char c = key[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (lowered[i] != c) return false;
    }
    return true;
}

bool StartsWithLowered(std::string_view line, std::string_view prefix) {
    return line.size() >= prefix.size() && EqualsLowered(AsciiLower(line.substr(0, prefix.size())), prefix);
}

bool IsBlankLine(std::string_view line) { return line.find_first_not_of(' ') == std::string_view::npos; }

// A line cut into the reader's three parts. The key is the text before the
// first "=", lower-cased and not trimmed; a line without "=" is all key, in
// its own letter case, with an empty value and the number 0.
struct LineParts {
    std::string key;
    std::string_view value;
    double number = 0;
};

LineParts Split(std::string_view line) {
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) return {std::string(line), {}, 0};
    const std::string_view value = line.substr(eq + 1);
    return {AsciiLower(line.substr(0, eq)), value, LeadingNumber(value)};
}

// Splits at CR LF, a lone CR or a lone LF; a last line without an end counts.
template <typename Visit>
bool ForEachLine(std::string_view text, Visit visit) {
    size_t start = 0;
    int number = 1;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        if (!visit(text.substr(start, end - start), number)) return false;
        ++number;
        const bool crLf = end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n';
        start = end + (crLf ? 2 : 1);
    }
    return true;
}

class Reader {
public:
    Reader(const SettingsModel& model, const ReadOptions& options, ReadResult& result)
        : model_(model), options_(options), result_(result) {
        for (size_t i = 0; i < kRuleLists.size(); ++i) next_[i] = kRuleLists[i].builtIns;
        model_.settings.KeptLines.clear();
    }

    // nullptr when the line was taken; otherwise why the load fails.
    const char* Line(std::string_view line) {
        const LineParts parts = Split(line);
        for (const SettingKey& key : SettingKeys())
            if (EqualsLowered(parts.key, key.key)) return Setting(key, parts);
        for (size_t i = 0; i < kRuleLists.size(); ++i) {
            const std::string_view name = kRuleLists[i].key;
            if (EqualsLowered(parts.key, name)) return Rule(i, kTrue16, line, parts.value);
            if (!parts.key.empty() && parts.key[0] == ';' && EqualsLowered(std::string_view(parts.key).substr(1), name))
                return Rule(i, kFalse16, line, parts.value);
        }
        if (EqualsLowered(parts.key, kPageNamesKey)) {
            model_.settings.PageNames = DecodePageNames(parts.value);
            return nullptr;
        }
        if (parts.key == "(^^;)") {
            model_.settings.KeepMarker = true;
            return nullptr;
        }
        if (StartsWithLowered(line, "jumpkeycode")) return JumpKeyCode(line, parts);
        if (StartsWithLowered(line, "jumpkey")) return JumpKey(line, parts);
        if (!line.empty() && line[0] != '[' && line[0] != '$' && !IsBlankLine(line)) Keep(line);
        return nullptr;
    }

    // Every row ends after the last entry read, whatever its slots held.
    void EndRows() {
        for (size_t i = 0; i < kRuleLists.size(); ++i)
            if (next_[i] < kRuleSlots) RowOf(model_.rules, kRuleLists[i])[static_cast<size_t>(next_[i])] = RuleEntry{};
    }

private:
    void Keep(std::string_view line) {
        if (keptBytes_ + line.size() > kKeptTextLimit) {
            ++result_.linesNotKept;
            return;
        }
        keptBytes_ += line.size();
        model_.settings.KeptLines.emplace_back(line);
    }

    // The value as the key's range holds it; a change is logged with the key.
    int64_t InRange(const char* name, const ValueRange& range, int64_t value) {
        const int64_t held = range.Into(value);
        if (held != value) AddCorrection(result_.corrections, name, value, held);
        return held;
    }

    const char* Setting(const SettingKey& key, const LineParts& parts) {
        Settings& s = model_.settings;
        switch (key.form) {
            case ValueForm::Flag:
            case ValueForm::Int16:
            case ValueForm::Mask:
            case ValueForm::KeyCode: {
                const auto v = ToInt16(parts.number);
                if (!v) return "number out of the 16-bit range";
                s.*key.int16Member = static_cast<int16_t>(InRange(key.key, key.range, *v));
                if (key.int16Member == &Settings::AnimationType && !options_.layeredWindows) s.AnimationType = 0;
                return nullptr;
            }
            case ValueForm::Int32: {
                const auto v = ToInt32(parts.number);
                if (!v) return "number out of the 32-bit range";
                s.*key.int32Member = static_cast<int32_t>(InRange(key.key, key.range, *v));
                return nullptr;
            }
            case ValueForm::Colour: {
                const auto v = ParseHexColour(parts.value);
                if (!v) return "colour is not a hexadecimal number";
                s.*key.colourMember = static_cast<Color>(InRange(key.key, key.range, *v));
                return nullptr;
            }
            case ValueForm::Choice: {
                // A way the program does not know is read as the usual one,
                // not as a broken file.
                const auto v = ToInt16(parts.number);
                const int64_t read = v ? *v : key.range.replacement;
                s.*key.int16Member = static_cast<int16_t>(InRange(key.key, key.range, read));
                if (!v)
                    result_.corrections.push_back("settings: " + std::string(key.key) + "=" + std::string(parts.value) +
                                                  " is out of range, " + std::to_string(key.range.replacement) + " used");
                return nullptr;
            }
            case ValueForm::MonitorList: {
                const auto set = ParseMonitorList(parts.value);
                if (!set)
                    result_.corrections.push_back("settings: " + std::string(key.key) + "=" + std::string(parts.value) +
                                                  " is not a list of monitor numbers, none used");
                s.*key.int32Member = set.value_or(0);
                return nullptr;
            }
            case ValueForm::PullStep: {
                const auto v = ToInt16(parts.number);
                if (!v) return "number out of the 16-bit range";
                const int64_t pixels = InRange(key.key, key.range, *v);
                model_.PullUnits = static_cast<int16_t>(RoundHalfEven(static_cast<double>(pixels) / 8.0));
                return nullptr;
            }
            case ValueForm::Text: s.*key.textMember = std::string(parts.value); return nullptr;
        }
        return nullptr;
    }

    const char* Rule(size_t list, int16_t enabled, std::string_view line, std::string_view value) {
        // Every line is parsed, so a malformed one fails the load wherever
        // it stands. Only then is it placed or dropped.
        RuleEntry entry;
        entry.Enabled = enabled;
        if (kRuleLists[list].exclusion) {
            entry.Text = std::string(value);
        } else {
            // Split at the last ":" and the last ",", so texts may hold both.
            const size_t colon = value.rfind(':');
            const size_t comma = value.rfind(',');
            if (colon == std::string_view::npos || comma == std::string_view::npos || comma < colon)
                return "rule line without its \":\" and \",\"";
            const auto x = ToInt32(LeadingNumber(value.substr(colon + 1, comma - colon - 1)));
            const auto y = ToInt32(LeadingNumber(value.substr(comma + 1)));
            if (!x || !y) return "rule position out of the 32-bit range";
            entry.Text = std::string(value.substr(0, colon));
            entry.X = *x;
            entry.Y = *y;
        }
        // An entry with empty text ends its row: later entries of that row
        // are dropped rather than left behind the end, where a later
        // addition would bring them back.
        if (ended_[list]) return nullptr;
        // A full row: the line waits with the unrecognised ones, so saving
        // keeps it, and the user is told it is not in force.
        if (next_[list] >= kFileRowLimit) {
            result_.rulesNotLoaded.emplace_back(line);
            Keep(line);
            return nullptr;
        }
        if (!kRuleLists[list].exclusion) {
            // A place or size the window system can hold.
            const ValueRange pixels{kCoordinateMin, kCoordinateMax};
            entry.X = static_cast<int32_t>(InRange(kRuleLists[list].key, pixels, entry.X));
            entry.Y = static_cast<int32_t>(InRange(kRuleLists[list].key, pixels, entry.Y));
        }
        if (entry.Text.empty()) {
            ended_[list] = true;
            entry = RuleEntry{};  // just the end of the row
        }
        RowOf(model_.rules, kRuleLists[list])[static_cast<size_t>(next_[list]++)] = std::move(entry);
        return nullptr;
    }

    // The jump key's number follows the prefix ("JumpKeyCode3=..."). Only
    // ten jump keys exist: a line naming another is dropped.
    static std::optional<size_t> JumpIndex(std::string_view afterPrefix) {
        const double n = RoundHalfEven(LeadingNumber(afterPrefix));
        if (!(n >= 0 && n <= 9)) return std::nullopt;
        return static_cast<size_t>(n);
    }

    const char* JumpKeyCode(std::string_view line, const LineParts& parts) {
        const auto n = JumpIndex(line.substr(11));
        if (!n) return nullptr;
        const auto code = ToInt16(parts.number);
        if (!code) return "number out of the 16-bit range";
        model_.settings.JumpKeyCode[*n] =
            static_cast<int16_t>(InRange(("JumpKeyCode" + std::to_string(*n)).c_str(), kJumpKeyCodeRange, *code));
        return nullptr;
    }

    const char* JumpKey(std::string_view line, const LineParts& parts) {
        if (line.find(',') == std::string_view::npos) return "jump-key line without \",\"";
        const auto n = JumpIndex(line.substr(7));
        if (!n) return nullptr;
        const size_t comma = parts.value.find(',');
        const std::string_view yText = comma == std::string_view::npos ? parts.value : parts.value.substr(comma + 1);
        const auto x = ToInt16(parts.number);
        const auto y = ToInt16(LeadingNumber(yText));
        if (!x || !y) return "number out of the 16-bit range";
        model_.settings.JumpKeyX[*n] = *x;
        model_.settings.JumpKeyY[*n] = *y;
        return nullptr;
    }

    const SettingsModel& model_;
    const ReadOptions& options_;
    ReadResult& result_;
    size_t keptBytes_ = 0;
    std::array<int, kRuleLists.size()> next_{};
    std::array<bool, kRuleLists.size()> ended_{};
};

}  // namespace

ReadResult ReadSettingsText(std::string_view utf8, const SettingsModel& model, const ReadOptions& options) {
    ReadResult result;
    Reader reader(model, options, result);
    ForEachLine(utf8, [&](std::string_view line, int number) {
        if (const char* reason = reader.Line(line)) {
            result.ok = false;
            result.line = number;
            result.reason = reason;
            return false;
        }
        return true;
    });
    reader.EndRows();
    if (result.ok) ApplyLoadCorrections(model.settings, result.corrections);
    return result;
}

void AddCorrection(std::vector<std::string>& corrections, std::string_view key, int64_t read, int64_t used) {
    corrections.push_back("settings: " + std::string(key) + "=" + std::to_string(read) + " is out of range, " +
                          std::to_string(used) + " used");
}

void ApplyLoadCorrections(Settings& s, std::vector<std::string>& corrections) {
    if (s.KeyEnabled == 1 && s.KeyMask == 0) s.KeyEnabled = 0;
    if (s.MoveMask == 8) s.MoveMask = 10;
    // Within the grid, and no farther than any grid goes.
    const auto target = [&](int16_t& v, int16_t pages, const char* axis, size_t n) {
        const auto held = static_cast<int16_t>(std::clamp<int16_t>(v, 0, pages));
        if (held == v) return;
        AddCorrection(corrections, "JumpKey" + std::to_string(n) + " " + axis, v, held);
        v = held;
    };
    for (size_t n = 0; n < s.JumpKeyX.size(); ++n) {
        target(s.JumpKeyX[n], std::min<int16_t>(s.hMulti, static_cast<int16_t>(kJumpTargetRange.max)), "column", n);
        target(s.JumpKeyY[n], std::min<int16_t>(s.vMulti, static_cast<int16_t>(kJumpTargetRange.max)), "row", n);
    }
}

}  // namespace orv

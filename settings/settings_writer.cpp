/*
 * Builds the whole settings text in memory without changing the settings or the rules. One Writer
 * holds the growing text, and WriteSettingsText and its helpers append to it in turn, so the order
 * of the calls is the order of the file. Table keys come first, section by section, then jump
 * keys, rule rows, kept lines and the marker. Each form written here has its counterpart in the
 * reader, so a change to one side needs the same change on the other.
 */
#include <algorithm>

#include "core/program.h"
#include "settings/page_names.h"
#include "settings/settings_keys.h"
#include "settings/settings_number.h"
#include "settings/settings_text.h"

namespace orv {

namespace {

class Writer {
public:
    void Line(std::string_view text) {
        out_ += text;
        out_ += "\r\n";
    }
    void Key(std::string_view key, std::string_view value) {
        out_ += key;
        out_ += '=';
        Line(value);
    }
    std::string Take() { return std::move(out_); }

private:
    std::string out_;
};

// Nothing outside a key's range reaches the file, whatever memory holds.
std::string ValueText(const SettingKey& key, const Settings& s, int16_t pullUnits) {
    const ValueRange& r = key.range;
    switch (key.form) {
        case ValueForm::Flag:
        case ValueForm::Int16:
        case ValueForm::Mask:
        case ValueForm::KeyCode:
        case ValueForm::Choice: return std::to_string(r.Into(s.*key.int16Member));
        case ValueForm::Int32: return std::to_string(r.Into(s.*key.int32Member));
        case ValueForm::Colour: return FormatHexColour(static_cast<Color>(r.Into(s.*key.colourMember)));
        // The reader rounds pixels to whole steps of 8, so a Pull of 20 is held as 2 steps and
        // goes back as 16 where the range allows it.
        case ValueForm::PullStep: return std::to_string(r.Into(8 * int64_t{pullUnits}));
        case ValueForm::Text: return s.*key.textMember;
        case ValueForm::MonitorList: return MonitorListText(static_cast<int32_t>(r.Into(s.*key.int32Member)));
    }
    return {};
}

void JumpKeyLines(Writer& w, const Settings& s) {
    for (size_t n = 0; n < s.JumpKeyCode.size(); ++n) {
        w.Key("JumpKeyCode" + std::to_string(n), std::to_string(kJumpKeyCodeRange.Into(s.JumpKeyCode[n])));
        if (s.JumpKeyX[n] != 0 || s.JumpKeyY[n] != 0)
            w.Key("JumpKey" + std::to_string(n), std::to_string(s.JumpKeyX[n]) + "," + std::to_string(s.JumpKeyY[n]));
    }
}

// Only the user's entries: the built-ins at the start of the exclusion rows
// come from the program itself.
void RuleLines(Writer& w, const FixedWindowRules& rules) {
    for (const RuleList& list : kRuleLists) {
        const RuleRow& row = RowOf(rules, list);
        // The first empty text ends the row, as it does for the reader; entries behind it are not
        // written.
        for (size_t i = static_cast<size_t>(list.builtIns); i < row.size() && !row[i].Text.empty(); ++i) {
            const RuleEntry& e = row[i];
            std::string key = e.Enabled == kFalse16 ? std::string(";") + list.key : std::string(list.key);
            std::string value = e.Text;
            // The position goes last because the reader splits at the last ":" and the last ",":
            // text "a:b" at 10, 20 becomes "a:b:10,20" and still reads back whole.
            if (!list.exclusion) value += ":" + std::to_string(e.X) + "," + std::to_string(e.Y);
            w.Key(key, value);
        }
    }
}

}  // namespace

std::string WriteSettingsText(const Settings& settings, const FixedWindowRules& rules, int16_t pullUnits) {
    Writer w;
    w.Line(std::string("$Config of ") + kVersionText + " (" + std::to_string(kRevision) + ")");
    const auto keys = SettingKeys();
    for (const Section section : {Section::Action, Section::VisualSettings, Section::MapView, Section::ActionKeys}) {
        w.Line("");
        w.Line(SectionHeading(section));
        for (const SettingKey& key : keys)
            if (key.section == section) w.Key(key.key, ValueText(key, settings, pullUnits));
        if (section == Section::VisualSettings) w.Key(kPageNamesKey, EncodePageNames(settings.PageNames));
    }
    JumpKeyLines(w, settings);
    w.Line("");
    w.Line("[Per Window Controls]");
    RuleLines(w, rules);
    w.Line("");
    // Rule lines that found their row full are among these. Written after the rows, they cannot
    // take the place of loaded entries at the next read.
    for (const std::string& kept : settings.KeptLines) w.Line(kept);
    if (settings.KeepMarker) {
        w.Line("");
        w.Line("(^^;)");
    }
    return w.Take();
}

}  // namespace orv

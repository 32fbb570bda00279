#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/settings.h"

namespace orv {

// The sections of the settings file, in written order.
enum class Section { Action, VisualSettings, MapView, ActionKeys };
const char* SectionHeading(Section section);

// How a value is written and read. Flag, Mask and KeyCode are int16 in the
// file; they are named apart so the table says what each key holds.
enum class ValueForm {
    Flag,
    Int16,
    Mask,
    KeyCode,
    Int32,
    Colour,
    PullStep,  // Pull: pixels in the file, MoveUnit steps in memory (PullUnits)
    Text,      // the value as written, empty by default
    Choice,    // int16 naming one of a few ways: anything else, however large, is the range's replacement
    MonitorList,  // int32 set of monitor numbers (bit n: monitor n); "2,3" in the file
};

// Where the defaults procedure takes a key's value from.
enum class DefaultFrom {
    Table,         // defaultValue
    WorkAreaLeft,  // twips
    WorkAreaTop,   // twips
    Untouched,     // not reset by the defaults procedure (OutWindow)
};

// How a value outside a key's range is brought into it.
enum class RangeRule {
    Clamp,    // to the nearer end of min..max
    Flag,     // any non-zero value is 1, as the check box shows it
    Bits,     // only the bits of max are kept (modifier masks, colours)
    Replace,  // a value outside min..max becomes `replacement`
};

// The values a key may hold: what the options dialog lets the user choose,
// or for keys the dialog does not edit, what the program can use. The reader
// brings every value into it, the dialog takes its limits from it, and the
// writer writes nothing outside it.
struct ValueRange {
    int64_t min;
    int64_t max;
    RangeRule rule = RangeRule::Clamp;
    int64_t replacement = 0;
    int64_t Into(int64_t value) const;
    bool Holds(int64_t value) const { return Into(value) == value; }
};

// One key of the settings file. Exactly one of the member pointers is set,
// the one that matches `form` (none for PullStep, whose range is in pixels
// as the file holds it).
struct SettingKey {
    Section section;
    const char* key;  // as written; the reader compares it lower-cased
    ValueForm form;
    int16_t Settings::*int16Member;
    int32_t Settings::*int32Member;
    Color Settings::*colourMember;
    std::string Settings::*textMember;
    int64_t defaultValue;
    DefaultFrom defaultFrom;
    ValueRange range;
};

// Every key, in written order. The reader and the writer both walk it.
std::span<const SettingKey> SettingKeys();
// The key of a setting (hMulti, VpA ...), for the limits the dialog applies.
const SettingKey& KeyOf(int16_t Settings::*member);

// Values the table does not hold: jump keys' codes, and their columns and
// rows (0 keeps the current column or row; the load corrections also limit
// them to the grid).
inline constexpr ValueRange kJumpKeyCodeRange{0, 255};
inline constexpr ValueRange kJumpTargetRange{0, 10};

// Monitor numbers a monitor list can name (the system counts from 1).
inline constexpr int kMonitorNumberMax = 30;
// The text of a monitor set ("2,3", ascending; "" for none), and the set a
// text names; nullopt when the text is not a list of monitor numbers.
std::string MonitorListText(int32_t set);
std::optional<int32_t> ParseMonitorList(std::string_view text);

// Sets every key of the table to its default, the ten jump-key codes to "0"
// to "9" and FrameGradient to 1; leaves OutWindow, the jump keys' columns and
// rows, KeptLines and KeepMarker as they are. Work area in twips. Returns the
// default PullUnits.
int16_t SetTableDefaults(Settings& settings, int32_t workAreaLeft, int32_t workAreaTop);

}  // namespace orv

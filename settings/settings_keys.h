#pragma once
#include <cstdint>
#include <span>

#include "settings/settings.h"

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
};

// Where the defaults procedure takes a key's value from.
enum class DefaultFrom {
    Table,         // defaultValue
    WorkAreaLeft,  // twips
    WorkAreaTop,   // twips
    Untouched,     // not reset by the defaults procedure (OutWindow)
};

// One key of the settings file. Exactly one of the member pointers is set,
// the one that matches `form` (none for PullStep).
struct SettingKey {
    Section section;
    const char* key;  // as written; the reader compares it lower-cased
    ValueForm form;
    int16_t Settings::*int16Member;
    int32_t Settings::*int32Member;
    Color Settings::*colourMember;
    int64_t defaultValue;
    DefaultFrom defaultFrom;
};

// Every key, in written order. The reader and the writer both walk it.
std::span<const SettingKey> SettingKeys();

// Sets every key of the table to its default, the ten jump-key codes to "0"
// to "9" and FrameGradient to 1; leaves OutWindow, the jump keys' columns and
// rows, KeptLines and KeepMarker as they are. Work area in twips. Returns the
// default PullUnits.
int16_t SetTableDefaults(Settings& settings, int32_t workAreaLeft, int32_t workAreaTop);

}  // namespace orv

/*
 * Describes the settings in one table, kKeys, and does the work that follows from it. An entry
 * joins a key in a section to its form, default, range and, by a member pointer, its place in
 * Settings. The pointers come in four types, of which an entry sets at most one, so
 * SetTableDefaults tests each for null before writing. Pull has no member and travels as a return
 * value instead. ValueRange::Into brings a number into an entry's range, and two further functions
 * turn a set of monitors into a list of numbers and back.
 */
#include "settings/settings_keys.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "platform/geometry.h"

namespace orv {

namespace {

using S = Section;
using F = ValueForm;

using R = ValueRange;

// With this rule a number other than 0 counts as 1, so -1 also means on.
constexpr R kFlag{0, 1, RangeRule::Flag};
// Shift, Ctrl, Alt and Win.
constexpr R kModifiers{0, 15, RangeRule::Bits};
// Shift, Ctrl and Alt, and 256 for "off".
constexpr R kPageModifiers{0, 0x107, RangeRule::Bits};
constexpr R kKeyCode{0, 255};
// Bit n for monitor n, 1 to kMonitorNumberMax.
constexpr R kMonitorSet{0, ((int64_t{1} << (kMonitorNumberMax + 1)) - 1) & ~int64_t{1}, RangeRule::Bits};
// Twips any display can hold: the window system's pixel range at the
// standard 15 twips per pixel. The places are checked against the desktop
// itself when the settings are applied to the windows.
constexpr int64_t kTwipsLimit = int64_t{kCoordinateMax} * 15;
// Places may be negative, because monitors left of or above the primary one have negative
// coordinates; extents may not. At 15 twips per pixel, the default MapLeft of 555 is 37 pixels.
constexpr R kPlace{-kTwipsLimit, kTwipsLimit};
constexpr R kExtent{0, kTwipsLimit};

// The four pointers stand in the order int16, int32, colour, text, and each helper fills one slot
// and leaves the others null. The form is a parameter here because plain numbers, flags, masks,
// key codes and choices all share int16_t storage.
constexpr SettingKey Small(S section, const char* key, F form, int16_t Settings::*member, int64_t def, R range,
                           DefaultFrom from = DefaultFrom::Table) {
    return {section, key, form, member, nullptr, nullptr, nullptr, def, from, range};
}
constexpr SettingKey Flag(S section, const char* key, int16_t Settings::*member, int64_t def,
                          DefaultFrom from = DefaultFrom::Table) {
    return Small(section, key, F::Flag, member, def, kFlag, from);
}
constexpr SettingKey Wide(S section, const char* key, int32_t Settings::*member, int64_t def, R range,
                          DefaultFrom from = DefaultFrom::Table) {
    return {section, key, F::Int32, nullptr, member, nullptr, nullptr, def, from, range};
}
// The range works as a mask that keeps the low 24 bits: 0x1A56E3A becomes 0xA56E3A.
constexpr SettingKey Hue(S section, const char* key, Color Settings::*member, int64_t def) {
    return {section, key, F::Colour, nullptr, nullptr, member, nullptr, def, DefaultFrom::Table, R{0, 0xFFFFFF, RangeRule::Bits}};
}
// The zeros for default and range carry no meaning for a text: its default is the empty string,
// set by clearing the member.
constexpr SettingKey Words(S section, const char* key, std::string Settings::*member) {
    return {section, key, F::Text, nullptr, nullptr, nullptr, member, 0, DefaultFrom::Table, R{0, 0}};
}

constexpr int16_t kDefaultPull = 16;  // pixels: two MoveUnit steps

// The array takes its length from the list, so a new setting needs no count changed.
// SetTableDefaults stores a default without passing it through Into, so each default must itself
// lie within its range and fit its member.
constexpr std::array kKeys = {
    Flag(S::Action, "VDispMode", &Settings::VDispMode, 0),
    // The dialog offers 8, 16 and 32 pixels.
    SettingKey{S::Action, "Pull", F::PullStep, nullptr, nullptr, nullptr, nullptr, kDefaultPull, DefaultFrom::Table, R{8, 32}},
    Small(S::Action, "hMulti", F::Int16, &Settings::hMulti, 3, R{1, 10}),
    Small(S::Action, "vMulti", F::Int16, &Settings::vMulti, 3, R{1, 10}),
    Small(S::Action, "InitPos", F::Int16, &Settings::InitPos, 0, R{0, 1}),
    Small(S::Action, "Interval", F::Int16, &Settings::Interval, 200, R{55, 5000, RangeRule::Replace, 500}),
    Flag(S::Action, "AutoMove", &Settings::AutoMove, 1),
    Flag(S::Action, "TaskBarSense", &Settings::TaskBarSense, 1),
    Flag(S::Action, "AutoMoveSnap", &Settings::AutoMoveSnap, 1),
    Flag(S::Action, "MapMoveSnap", &Settings::MapMoveSnap, 0),
    Small(S::Action, "JumpOnDClk", F::Int16, &Settings::JumpOnDClk, 1, R{0, 3}),
    Flag(S::Action, "VpS", &Settings::VpS, 1),
    Small(S::Action, "VpA", F::Int16, &Settings::VpA, 5, R{0, 32767}),
    Small(S::Action, "VpD", F::Int16, &Settings::VpD, 20, R{0, 32767}),
    Flag(S::Action, "MapAnimation", &Settings::MapAnimation, 1),
    Small(S::Action, "AnimationType", F::Int16, &Settings::AnimationType, 0, R{0, 1}),
    Small(S::Action, "Mikire", F::Int16, &Settings::Mikire, 2, R{0, 2}),
    Flag(S::Action, "XPFolderWnd", &Settings::XPFolderWnd, 0),
    Flag(S::Action, "OutWindow", &Settings::OutWindow, 0, DefaultFrom::Untouched),
    Flag(S::Action, "RestorePages", &Settings::RestorePages, 1),
    // 0 all monitors change pages together, 1 each has its own pages, 2
    // together but for the held monitors.
    Small(S::Action, "MonitorPages", F::Choice, &Settings::MonitorPages, 0, R{0, 2, RangeRule::Replace, 0}),
    SettingKey{S::Action, "HeldMonitors", F::MonitorList, nullptr, &Settings::HeldMonitors, nullptr, nullptr, 0, DefaultFrom::Table,
     kMonitorSet},
    Flag(S::Action, "MonitorByActive", &Settings::MonitorByActive, 0),

    Flag(S::VisualSettings, "IconVis", &Settings::IconVis, 1),
    Wide(S::VisualSettings, "IconLeft", &Settings::IconLeft, 0, kPlace, DefaultFrom::WorkAreaLeft),
    Wide(S::VisualSettings, "IconTop", &Settings::IconTop, 0, kPlace, DefaultFrom::WorkAreaTop),
    Flag(S::VisualSettings, "IconFix", &Settings::IconFix, 0),
    Wide(S::VisualSettings, "MapLeft", &Settings::MapLeft, 555, kPlace),
    Wide(S::VisualSettings, "MapTop", &Settings::MapTop, 0, kPlace),
    Flag(S::VisualSettings, "MapResizable", &Settings::MapResizable, 1),
    Wide(S::VisualSettings, "MapWidth", &Settings::MapWidth, 3225, kExtent),
    Wide(S::VisualSettings, "MapHeight", &Settings::MapHeight, 2505, kExtent),
    Flag(S::VisualSettings, "MapButtons", &Settings::MapButtons, 1),
    Flag(S::VisualSettings, "AutoPos", &Settings::AutoPos, 1),
    Flag(S::VisualSettings, "TrayIcon", &Settings::TrayIcon, 1),
    Flag(S::VisualSettings, "Caret", &Settings::Caret, 0),
    Flag(S::VisualSettings, "CaretSpacing", &Settings::CaretSpacing, 0),
    Flag(S::VisualSettings, "TakeSticked", &Settings::TakeSticked, 1),
    Small(S::VisualSettings, "Transparency", F::Int16, &Settings::Transparency, 100, R{25, 100}),
    Flag(S::VisualSettings, "TopMost", &Settings::TopMost, 1),
    Flag(S::VisualSettings, "TrayPage", &Settings::TrayPage, 1),
    // "" follows the system's language, "ja" and "en" choose one.
    Words(S::VisualSettings, "Language", &Settings::Language),
    Flag(S::VisualSettings, "PageNotice", &Settings::PageNotice, 0),

    Flag(S::MapView, "ColorMode", &Settings::ColorMode, 0),
    Hue(S::MapView, "DeskColor", &Settings::DeskColor, 0xA56E3A),
    Hue(S::MapView, "FrameColor", &Settings::FrameColor, 0xFFFFFF),
    Small(S::MapView, "WindowFrames", F::Int16, &Settings::WindowFrames, 0, R{0, 2}),
    Flag(S::MapView, "SplitEnabled", &Settings::SplitEnabled, 1),
    Flag(S::MapView, "SplitMode", &Settings::SplitMode, 0),
    Hue(S::MapView, "SplitColor", &Settings::SplitColor, 0x000000),
    Hue(S::MapView, "Frame_Norm", &Settings::Frame_Norm, 0xF0F0F0),
    Hue(S::MapView, "Frame_Grad", &Settings::Frame_Grad, 0x808080),
    Hue(S::MapView, "Frame_Act", &Settings::Frame_Act, 0xA00000),
    Hue(S::MapView, "Frame_Fix", &Settings::Frame_Fix, 0x0020FF),
    Hue(S::MapView, "Frame_Light", &Settings::Frame_Light, 0xFFFFFF),
    Hue(S::MapView, "Frame_Shadow", &Settings::Frame_Shadow, 0x000000),

    Small(S::ActionKeys, "KeyMask", F::Mask, &Settings::KeyMask, 6, kModifiers),
    Flag(S::ActionKeys, "KeyEnabled", &Settings::KeyEnabled, 1),
    Small(S::ActionKeys, "MoveMask", F::Mask, &Settings::MoveMask, 6, kModifiers),
    Flag(S::ActionKeys, "MoveEnabled", &Settings::MoveEnabled, 1),
    Small(S::ActionKeys, "PageMask", F::Mask, &Settings::PageMask, 1, kPageModifiers),
    Flag(S::ActionKeys, "DragWindow", &Settings::DragWindow, 1),
    Small(S::ActionKeys, "Key_UP", F::KeyCode, &Settings::Key_UP, 38, kKeyCode),
    Small(S::ActionKeys, "Key_DOWN", F::KeyCode, &Settings::Key_DOWN, 40, kKeyCode),
    Small(S::ActionKeys, "Key_LEFT", F::KeyCode, &Settings::Key_LEFT, 37, kKeyCode),
    Small(S::ActionKeys, "Key_RIGHT", F::KeyCode, &Settings::Key_RIGHT, 39, kKeyCode),
    Small(S::ActionKeys, "Key_INIT", F::KeyCode, &Settings::Key_INIT, 71, kKeyCode),
    Small(S::ActionKeys, "Key_DISP", F::KeyCode, &Settings::Key_DISP, 80, kKeyCode),
    Small(S::ActionKeys, "Key_FULL", F::KeyCode, &Settings::Key_FULL, 76, kKeyCode),
    Small(S::ActionKeys, "Key_EXIT", F::KeyCode, &Settings::Key_EXIT, 88, kKeyCode),
    Small(S::ActionKeys, "Key_MENU", F::KeyCode, &Settings::Key_MENU, 121, kKeyCode),
    Small(S::ActionKeys, "Key_BACK", F::KeyCode, &Settings::Key_BACK, 66, kKeyCode),
};

}  // namespace

// A new Section needs its own case here, or its heading comes out empty.
const char* SectionHeading(Section section) {
    switch (section) {
        case Section::Action: return "[Action]";
        case Section::VisualSettings: return "[Visual Settings]";
        case Section::MapView: return "[Map View]";
        case Section::ActionKeys: return "[Action Keys]";
    }
    return "";
}

// The table has static storage, so the span stays valid for as long as the program runs.
std::span<const SettingKey> SettingKeys() { return kKeys; }

// Finds entries with an int16_t member only. The argument must be a real member: a null pointer
// would equal the unused slot of the Pull entry and return that one.
const SettingKey& KeyOf(int16_t Settings::*member) {
    for (const SettingKey& k : kKeys)
        if (k.int16Member == member) return k;
    // Reaching this means that the table lacks an entry for the member, which is a mistake in the
    // program and not in the user's file.
    throw std::logic_error("a setting without its key");
}

// Bit n stands for monitor n, so the set 6 (bits 1 and 2) gives "1,2" and an empty set gives "".
// Bit 0 is skipped, as numbering starts at 1.
std::string MonitorListText(int32_t set) {
    std::string text;
    for (int n = 1; n <= kMonitorNumberMax; ++n) {
        if ((set & (int32_t{1} << n)) == 0) continue;
        if (!text.empty()) text += ',';
        text += std::to_string(n);
    }
    return text;
}

// One bad part rejects the whole list, so nullopt means a typing error while 0 means that no
// monitor is named. Order and repeats do not matter, since the numbers become bits: " 2, 1" and
// "1,2,1" both give 6.
std::optional<int32_t> ParseMonitorList(std::string_view text) {
    int32_t set = 0;
    size_t pos = 0;
    // The <= lets the part after a last comma be seen: in "1," the position reaches the size, the
    // part is empty and the list is rejected. An empty text also gets one round, which returns 0.
    while (pos <= text.size()) {
        const size_t comma = std::min(text.find(',', pos), text.size());
        std::string_view part = text.substr(pos, comma - pos);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        // A blank list names no monitor; a blank between commas is a typing slip.
        if (part.empty() && text.find_first_not_of(' ') == std::string_view::npos) return 0;
        // Two digits at most also keep n at 99 or below, so the sum cannot overflow. "01" is read
        // as 1, while "001" is refused.
        if (part.empty() || part.size() > 2) return std::nullopt;
        int n = 0;
        for (const char c : part) {
            // Signs are refused here as well, so "+1" is no number.
            if (c < '0' || c > '9') return std::nullopt;
            n = n * 10 + (c - '0');
        }
        if (n < 1 || n > kMonitorNumberMax) return std::nullopt;
        set |= int32_t{1} << n;
        // After the last part this lands one past the size, which ends the loop.
        pos = comma + 1;
    }
    return set;
}

// Takes and returns int64_t, so a large number can be brought into range before it is narrowed to
// its member; 70000 cut straight to int16_t would turn into 4464.
int64_t ValueRange::Into(int64_t value) const {
    switch (rule) {
        case RangeRule::Clamp: return std::clamp(value, min, max);
        case RangeRule::Flag: return value != 0 ? 1 : 0;
        // The minimum plays no part here: bits outside max are dropped and the rest stay. With
        // kPageModifiers (0x107) the value 9 becomes 1, and with kMonitorSet bit 0 is cleared
        // because it names no monitor.
        case RangeRule::Bits: return value & max;
        // A value out of range goes to the replacement, not to the nearest limit or the default:
        // an Interval of 20 becomes 500, although the limit is 55 and the default 200.
        case RangeRule::Replace: return value < min || value > max ? replacement : value;
    }
    return value;
}

// Fills the settings from the table and returns the pull distance in steps of 8 pixels, which the
// caller has to store, since Settings receives no copy of it here.
int16_t SetTableDefaults(Settings& settings, int32_t workAreaLeft, int32_t workAreaTop) {
    int16_t pullUnits = 0;
    for (const SettingKey& k : kKeys) {
        int64_t value = k.defaultValue;
        // The member keeps the value it had before the call, so the caller's choice survives a
        // return to the defaults.
        if (k.defaultFrom == DefaultFrom::Untouched) continue;
        // The work area is known only at run time, so these two entries hold 0 in the table and
        // take their value from the arguments.
        if (k.defaultFrom == DefaultFrom::WorkAreaLeft) value = workAreaLeft;
        if (k.defaultFrom == DefaultFrom::WorkAreaTop) value = workAreaTop;
        if (k.int16Member) settings.*k.int16Member = static_cast<int16_t>(value);
        if (k.int32Member) settings.*k.int32Member = static_cast<int32_t>(value);
        if (k.colourMember) settings.*k.colourMember = static_cast<Color>(value);
        if (k.textMember) (settings.*k.textMember).clear();
        // Pull is given in pixels, so the default of 16 is returned as 2.
        if (k.form == ValueForm::PullStep) pullUnits = static_cast<int16_t>(value / 8);
    }
    // 48 to 57 are the codes of the characters 0 to 9, which Windows also uses as the virtual-key
    // codes of the digit row: entry 3 gets 51.
    for (int n = 0; n < 10; ++n) settings.JumpKeyCode[static_cast<size_t>(n)] = static_cast<int16_t>(48 + n);
    // The jump keys, this flag and the page names have no entry in kKeys, so the loop above does
    // not reach them and they are reset by hand.
    settings.FrameGradient = 1;
    settings.PageNames.clear();
    return pullUnits;
}

}  // namespace orv

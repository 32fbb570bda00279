#include "settings/settings_keys.h"

#include <array>

namespace orv {

namespace {

using S = Section;
using F = ValueForm;

constexpr SettingKey Small(S section, const char* key, F form, int16_t Settings::*member, int64_t def,
                           DefaultFrom from = DefaultFrom::Table) {
    return {section, key, form, member, nullptr, nullptr, def, from};
}
constexpr SettingKey Wide(S section, const char* key, int32_t Settings::*member, int64_t def,
                          DefaultFrom from = DefaultFrom::Table) {
    return {section, key, F::Int32, nullptr, member, nullptr, def, from};
}
constexpr SettingKey Hue(S section, const char* key, Color Settings::*member, int64_t def) {
    return {section, key, F::Colour, nullptr, nullptr, member, def, DefaultFrom::Table};
}

constexpr int16_t kDefaultPull = 16;  // pixels: two MoveUnit steps

constexpr std::array kKeys = {
    Small(S::Action, "VDispMode", F::Flag, &Settings::VDispMode, 0),
    SettingKey{S::Action, "Pull", F::PullStep, nullptr, nullptr, nullptr, kDefaultPull, DefaultFrom::Table},
    Small(S::Action, "hMulti", F::Int16, &Settings::hMulti, 3),
    Small(S::Action, "vMulti", F::Int16, &Settings::vMulti, 3),
    Small(S::Action, "InitPos", F::Int16, &Settings::InitPos, 0),
    Small(S::Action, "Interval", F::Int16, &Settings::Interval, 200),
    Small(S::Action, "AutoMove", F::Flag, &Settings::AutoMove, 1),
    Small(S::Action, "TaskBarSense", F::Flag, &Settings::TaskBarSense, 1),
    Small(S::Action, "AutoMoveSnap", F::Flag, &Settings::AutoMoveSnap, 1),
    Small(S::Action, "MapMoveSnap", F::Flag, &Settings::MapMoveSnap, 0),
    Small(S::Action, "JumpOnDClk", F::Int16, &Settings::JumpOnDClk, 1),
    Small(S::Action, "VpS", F::Flag, &Settings::VpS, 1),
    Small(S::Action, "VpA", F::Int16, &Settings::VpA, 5),
    Small(S::Action, "VpD", F::Int16, &Settings::VpD, 20),
    Small(S::Action, "MapAnimation", F::Flag, &Settings::MapAnimation, 1),
    Small(S::Action, "AnimationType", F::Int16, &Settings::AnimationType, 0),
    Small(S::Action, "Mikire", F::Int16, &Settings::Mikire, 2),
    Small(S::Action, "XPFolderWnd", F::Flag, &Settings::XPFolderWnd, 0),
    Small(S::Action, "OutWindow", F::Flag, &Settings::OutWindow, 0, DefaultFrom::Untouched),
    Small(S::Action, "RestorePages", F::Flag, &Settings::RestorePages, 1),

    Small(S::VisualSettings, "IconVis", F::Flag, &Settings::IconVis, 1),
    Wide(S::VisualSettings, "IconLeft", &Settings::IconLeft, 0, DefaultFrom::WorkAreaLeft),
    Wide(S::VisualSettings, "IconTop", &Settings::IconTop, 0, DefaultFrom::WorkAreaTop),
    Small(S::VisualSettings, "IconFix", F::Flag, &Settings::IconFix, 0),
    Wide(S::VisualSettings, "MapLeft", &Settings::MapLeft, 555),
    Wide(S::VisualSettings, "MapTop", &Settings::MapTop, 0),
    Small(S::VisualSettings, "MapResizable", F::Flag, &Settings::MapResizable, 1),
    Wide(S::VisualSettings, "MapWidth", &Settings::MapWidth, 3225),
    Wide(S::VisualSettings, "MapHeight", &Settings::MapHeight, 2505),
    Small(S::VisualSettings, "MapButtons", F::Flag, &Settings::MapButtons, 1),
    Small(S::VisualSettings, "AutoPos", F::Flag, &Settings::AutoPos, 1),
    Small(S::VisualSettings, "TrayIcon", F::Flag, &Settings::TrayIcon, 1),
    Small(S::VisualSettings, "Caret", F::Flag, &Settings::Caret, 0),
    Small(S::VisualSettings, "CaretSpacing", F::Flag, &Settings::CaretSpacing, 0),
    Small(S::VisualSettings, "TakeSticked", F::Flag, &Settings::TakeSticked, 1),
    Small(S::VisualSettings, "Transparency", F::Int16, &Settings::Transparency, 100),
    Small(S::VisualSettings, "TopMost", F::Flag, &Settings::TopMost, 1),

    Small(S::MapView, "ColorMode", F::Flag, &Settings::ColorMode, 0),
    Hue(S::MapView, "DeskColor", &Settings::DeskColor, 0xA56E3A),
    Hue(S::MapView, "FrameColor", &Settings::FrameColor, 0xFFFFFF),
    Small(S::MapView, "WindowFrames", F::Int16, &Settings::WindowFrames, 0),
    Small(S::MapView, "SplitEnabled", F::Flag, &Settings::SplitEnabled, 1),
    Small(S::MapView, "SplitMode", F::Flag, &Settings::SplitMode, 0),
    Hue(S::MapView, "SplitColor", &Settings::SplitColor, 0x000000),
    Hue(S::MapView, "Frame_Norm", &Settings::Frame_Norm, 0xF0F0F0),
    Hue(S::MapView, "Frame_Grad", &Settings::Frame_Grad, 0x808080),
    Hue(S::MapView, "Frame_Act", &Settings::Frame_Act, 0xA00000),
    Hue(S::MapView, "Frame_Fix", &Settings::Frame_Fix, 0x0020FF),
    Hue(S::MapView, "Frame_Light", &Settings::Frame_Light, 0xFFFFFF),
    Hue(S::MapView, "Frame_Shadow", &Settings::Frame_Shadow, 0x000000),

    Small(S::ActionKeys, "KeyMask", F::Mask, &Settings::KeyMask, 6),
    Small(S::ActionKeys, "KeyEnabled", F::Flag, &Settings::KeyEnabled, 1),
    Small(S::ActionKeys, "MoveMask", F::Mask, &Settings::MoveMask, 6),
    Small(S::ActionKeys, "MoveEnabled", F::Flag, &Settings::MoveEnabled, 1),
    Small(S::ActionKeys, "PageMask", F::Mask, &Settings::PageMask, 1),
    Small(S::ActionKeys, "DragWindow", F::Flag, &Settings::DragWindow, 1),
    Small(S::ActionKeys, "Key_UP", F::KeyCode, &Settings::Key_UP, 38),
    Small(S::ActionKeys, "Key_DOWN", F::KeyCode, &Settings::Key_DOWN, 40),
    Small(S::ActionKeys, "Key_LEFT", F::KeyCode, &Settings::Key_LEFT, 37),
    Small(S::ActionKeys, "Key_RIGHT", F::KeyCode, &Settings::Key_RIGHT, 39),
    Small(S::ActionKeys, "Key_INIT", F::KeyCode, &Settings::Key_INIT, 71),
    Small(S::ActionKeys, "Key_DISP", F::KeyCode, &Settings::Key_DISP, 80),
    Small(S::ActionKeys, "Key_FULL", F::KeyCode, &Settings::Key_FULL, 76),
    Small(S::ActionKeys, "Key_EXIT", F::KeyCode, &Settings::Key_EXIT, 88),
    Small(S::ActionKeys, "Key_MENU", F::KeyCode, &Settings::Key_MENU, 121),
};

}  // namespace

const char* SectionHeading(Section section) {
    switch (section) {
        case Section::Action: return "[Action]";
        case Section::VisualSettings: return "[Visual Settings]";
        case Section::MapView: return "[Map View]";
        case Section::ActionKeys: return "[Action Keys]";
    }
    return "";
}

std::span<const SettingKey> SettingKeys() { return kKeys; }

int16_t SetTableDefaults(Settings& settings, int32_t workAreaLeft, int32_t workAreaTop) {
    int16_t pullUnits = 0;
    for (const SettingKey& k : kKeys) {
        int64_t value = k.defaultValue;
        if (k.defaultFrom == DefaultFrom::Untouched) continue;
        if (k.defaultFrom == DefaultFrom::WorkAreaLeft) value = workAreaLeft;
        if (k.defaultFrom == DefaultFrom::WorkAreaTop) value = workAreaTop;
        if (k.int16Member) settings.*k.int16Member = static_cast<int16_t>(value);
        if (k.int32Member) settings.*k.int32Member = static_cast<int32_t>(value);
        if (k.colourMember) settings.*k.colourMember = static_cast<Color>(value);
        if (k.form == ValueForm::PullStep) pullUnits = static_cast<int16_t>(value / 8);
    }
    for (int n = 0; n < 10; ++n) settings.JumpKeyCode[static_cast<size_t>(n)] = static_cast<int16_t>(48 + n);
    settings.FrameGradient = 1;
    return pullUnits;
}

}  // namespace orv

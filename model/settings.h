#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/image.h"

namespace orv {

// Key_UP ... Key_MENU, then Key_BACK.
inline constexpr size_t kActionKeyCount = 10;

// Every setting of the settings file, named by its key as written there.
// Flags hold 0 or 1. Positions and sizes of the program's windows are twips.

struct Settings {
    // [Action]
    int16_t VDispMode = 0;
    // Pull lives in RuntimeState::PullUnits (MoveUnit steps of 8 pixels).
    int16_t hMulti = 3;
    int16_t vMulti = 3;
    int16_t InitPos = 0;
    int16_t Interval = 200;
    int16_t AutoMove = 1;
    int16_t TaskBarSense = 1;
    int16_t AutoMoveSnap = 1;
    int16_t MapMoveSnap = 0;
    int16_t JumpOnDClk = 1;
    int16_t VpS = 1;
    int16_t VpA = 5;
    int16_t VpD = 20;
    int16_t MapAnimation = 1;
    int16_t AnimationType = 0;
    int16_t Mikire = 2;
    int16_t XPFolderWnd = 0;
    int16_t OutWindow = 0;
    // Windows a clean end gathered go back to their pages at the next start.
    int16_t RestorePages = 1;
    // How the monitors share pages (0 together, 1 each its own, 2 together
    // but for HeldMonitors). Read through PagesPerMonitor() and MonitorHeld().
    int16_t MonitorPages = 0;
    // Monitors whose windows no page change moves: bit n for the monitor the
    // system numbers n. Used when MonitorPages is 2.
    int32_t HeldMonitors = 0;
    // With each monitor its own pages, page keys act on the active window's
    // monitor instead of the one under the pointer.
    int16_t MonitorByActive = 0;

    // [Visual Settings]
    int16_t IconVis = 1;
    int32_t IconLeft = 0;
    int32_t IconTop = 0;
    int16_t IconFix = 0;
    int32_t MapLeft = 555;
    int32_t MapTop = 0;
    // Named for its file key; non-zero means the map's size is fixed. Read it
    // through MapSizeFixed().
    int16_t MapResizable = 1;
    int32_t MapWidth = 3225;
    int32_t MapHeight = 2505;
    int16_t MapButtons = 1;
    int16_t AutoPos = 1;
    int16_t TrayIcon = 1;
    // The tray icon draws the grid with the page in view, its tip names it.
    int16_t TrayPage = 1;
    // A page change shows the new page's name for a moment.
    int16_t PageNotice = 0;
    // Row by row over the grid, UTF-8; see settings/page_names.h.
    std::vector<std::string> PageNames;
    int16_t Caret = 0;
    int16_t CaretSpacing = 0;
    int16_t TakeSticked = 1;
    int16_t Transparency = 100;
    int16_t TopMost = 1;
    // The language of the program's texts: "" the system's, "ja" or "en".
    std::string Language;

    // [Map View]; colours hold red in the low byte (file text reads blue, green, red)
    int16_t ColorMode = 0;
    Color DeskColor = 0xA56E3A;
    Color FrameColor = 0xFFFFFF;
    int16_t WindowFrames = 0;
    int16_t SplitEnabled = 1;
    int16_t SplitMode = 0;
    Color SplitColor = 0x000000;
    Color Frame_Norm = 0xF0F0F0;
    Color Frame_Grad = 0x808080;
    Color Frame_Act = 0xA00000;
    Color Frame_Fix = 0x0020FF;
    Color Frame_Light = 0xFFFFFF;
    Color Frame_Shadow = 0x000000;
    // Not stored: on at every start.
    int16_t FrameGradient = 1;

    // [Action Keys]
    int16_t KeyMask = 6;
    int16_t KeyEnabled = 1;
    int16_t MoveMask = 6;
    int16_t MoveEnabled = 1;
    int16_t PageMask = 1;
    int16_t DragWindow = 1;
    int16_t Key_UP = 38;
    int16_t Key_DOWN = 40;
    int16_t Key_LEFT = 37;
    int16_t Key_RIGHT = 39;
    int16_t Key_INIT = 71;
    int16_t Key_DISP = 80;
    int16_t Key_FULL = 76;
    int16_t Key_EXIT = 88;
    int16_t Key_MENU = 121;
    int16_t Key_BACK = 66;  // B: back to the page before the last page move
    std::array<int16_t, 10> JumpKeyCode{48, 49, 50, 51, 52, 53, 54, 55, 56, 57};
    std::array<int16_t, 10> JumpKeyX{};
    std::array<int16_t, 10> JumpKeyY{};

    // Reader-only state, written back as it was read.
    std::vector<std::string> KeptLines;
    bool KeepMarker = false;

    friend bool operator==(const Settings&, const Settings&) = default;

    // The action keys in their index order (Key_UP ... Key_MENU, Key_BACK).
    std::array<int16_t, kActionKeyCount> ActionKeys() const {
        return {Key_UP, Key_DOWN, Key_LEFT, Key_RIGHT, Key_INIT, Key_DISP, Key_FULL, Key_EXIT, Key_MENU, Key_BACK};
    }
    bool MonitorHeld(int number) const {
        return MonitorPages == 2 && number >= 1 && number < 31 && (HeldMonitors & (int32_t{1} << number)) != 0;
    }
    // Each monitor's own pages need whole pages: the relative mode, whose
    // view never stops on one, keeps the monitors together.
    bool PagesPerMonitor() const { return MonitorPages == 1 && VDispMode == 0; }
    // The user fixed the map's size (the "MapResizable" key, whose name says the opposite).
    bool MapSizeFixed() const { return MapResizable != 0; }
    void SetMapSizeFixed(bool fixed) { MapResizable = fixed ? 1 : 0; }
};

}  // namespace orv

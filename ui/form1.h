#pragma once
#include <optional>

#include "core/scope_guards.h"
#include "input/icon_reach.h"
#include "platform/geometry.h"
#include "platform/toolkit.h"

namespace orv {

class App;
class MapView;
class RuntimeState;

// The hidden main window: the icon window when shown, the hotkey target and
// the owner of the poll timer. Loading it starts the program.
class Form1 : public ui::Form {
public:
    explicit Form1(App& app);

    ui::PictureBox pctMain{*this, "pctMain"};
    ui::PictureBox pctUra{*this, "pctUra"};
    ui::TextBox txtInt{*this, "txtInt"};
    ui::Timer Timer1{*this, "Timer1"};
    // Writes the page journal soon after a change of pages, whatever the
    // poll interval: a program killed a few seconds after a move would
    // otherwise give back the pages from before it.
    ui::Timer tmrJournal{*this, "tmrJournal"};
    // Runs while a key taken by a system-wide hotkey is down or a keyboard
    // hand-over waits for the modifiers' release: the poll tick alone would
    // see a quick second press, or the release, up to a tick late.
    ui::Timer tmrKeys{*this, "tmrKeys"};
    // Answers the console companion: its own timer, as the poll sleeps.
    ui::Timer tmrCompanion{*this, "tmrCompanion"};

    // The tile's mouse: drag it, double-click for the map, right button for
    // the system menu. x, y are twips inside pctMain.
    void pctMain_MouseDown(int button, int32_t x, int32_t y);
    void pctMain_MouseMove(int32_t x, int32_t y);
    void pctMain_MouseUp(int button);
    void pctMain_DblClick();

    // The notification-area icon is shown (added and not removed since).
    bool trayIconShown = false;
    // The page the icon shows (column, row from 0); none: the plain icon.
    std::optional<Point> trayPage;
    // The balloon about windows that cannot be moved was shown this session.
    bool immovableNoticeShown = false;

private:
    App& app_;
    // From a left press on the tile to the release: the poll tick leaves the
    // icon window where the drag puts it.
    std::optional<FlagScope<int16_t>> dragging_;
};

// Background of the tile pctMain (red in the low byte).
inline constexpr Color kFocusColour = 0xFF8866;  // the icon window has, or is about to get, the keyboard
inline constexpr Color kIdleColour = 0xC8D0D4;   // another program has the foreground

// Brings the icon window back within kIconReach of the desktop and, with
// several monitors, onto one of them; each correction followed by PlaceMap.
void KeepIconWindowInReach(Form1& iconWindow, MapView& map, const RuntimeState& state);

}  // namespace orv

#pragma once
#include <string>

#include "model/language.h"
#include "platform/geometry.h"

namespace orv {

class App;
struct Settings;
class RuntimeState;
class Form1;
namespace ui {
class Backend;
}

// The notification-area icon of the icon window. With TrayPage set it shows
// the grid with the page in view lit (unless "tray.ico" gave the window its
// icon, which then wins) and the tip "Orvane — column, row" counted from 1,
// with ": name" for a page the user named; else the window's icon and the tip "Orvane". Adding an icon that is there
// replaces it.
void AddTrayIcon(Form1& iconWindow, ui::Backend& ui, const Settings& settings, const RuntimeState& state);
// The page in view changed, or may have: the icon and its tip follow, and
// the shell hears of it only when what it shows is different.
void ShowPageInTray(Form1& iconWindow, ui::Backend& ui, const Settings& settings, const RuntimeState& state);
// The page (column, row from 0) the icon shows for the view now: the one
// holding the desktop's centre, kept within the grid.
Point TrayPageOf(const Settings& settings, const RuntimeState& state);
std::string TrayTipFor(const Settings& settings, Point page);
void RemoveTrayIcon(Form1& iconWindow, ui::Backend& ui);
// A notice in a balloon at the icon, which the user may read or let pass:
// nothing waits for it. Without the icon there is nowhere to show it.
void ShowTrayBalloon(Form1& iconWindow, ui::Backend& ui, const std::string& title, const std::string& text);

// Mouse messages the shell reports on the icon.
inline constexpr int kTrayLeftDown = 513;    // WM_LBUTTONDOWN
inline constexpr int kTrayLeftDouble = 515;  // WM_LBUTTONDBLCLK
inline constexpr int kTrayRightDown = 516;   // WM_RBUTTONDOWN

// The shell reported mouse message `message` on the icon.
void TrayIconMouse(App& app, int message);
// Windows were found that do not move when moved: said once per session,
// by a balloon from the icon (the first time the icon is there for it).
void ShowImmovableNotice(Form1& iconWindow, ui::Backend& ui, Language language);

// The shell restarted without our icon: it comes back if it was shown.
void TrayShellRestarted(Form1& iconWindow, ui::Backend& ui, const Settings& settings, const RuntimeState& state);

}  // namespace orv

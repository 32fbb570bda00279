#pragma once

namespace orv {

class App;
class Lader;
struct Settings;
struct AppEvents;
class Form1;
class FrmWndCtl;
class MapView;
class RuntimeState;
namespace ui {
class Backend;
class Form;
}

// Connects the system menu's items to their commands.
void WireSystemMenu(App& app, Lader& map);
// Start-up hides the debug window's menu item.
void HideDebugMenuItem(Lader& map);
// Opens the system menu at the pointer as a popup of `owner` (the icon
// window unless said otherwise), with "show/hide the map" as its default item,
// and runs the chosen command.
void OpenSystemMenu(App& app);
void OpenSystemMenu(App& app, ui::Form& owner);

// One command per item. Several are also run directly by other parts
// (shutdown, hotkeys, the icon window and the tray icon).
void MnuVis(const RuntimeState& state, MapView& map, ui::Backend& ui);  // show or hide the map
void MnuSleep(App& app);     // sleep mode on or off
void MnuReset(App& app);     // jump to the initial position
void MnuGather(App& app);
void MnuBrkup(App& app);     // distribute the windows
void MnuRegetSize(App& app); // measure the screen again
void MnuIconFix(Settings& settings, Lader& map);  // pin the icon window at its stored place, or free it
void MnuSetFPos(Settings& settings, Lader& map, const Form1& iconWindow);  // store the icon window's place (and pin it)
void MnuResFPos(const Settings& settings, Form1& iconWindow, MapView& map, const RuntimeState& state);  // put the icon window back at its stored place
void MnuFullMap(MapView& map);
void MnuFixMap(App& app);    // fix the map's size, or let the user size it
void MnuSetMSize(Settings& settings, const Lader& map);  // store the map's size
void MnuFloatMap(RuntimeState& state, Lader& map, MapView& view);  // let the map float at a stored offset from its anchor
void MnuSetMPos(Settings& settings, const Lader& map, const Form1& iconWindow);  // store the map's place relative to the icon window
void MnuWndConfig(FrmWndCtl& controller, ui::Backend& ui);  // the window controller
void MnuConfig(App& app);    // the options dialog
void MnuExit(AppEvents& events);  // shutdown, then end the process

}  // namespace orv

#pragma once

namespace orv {

class App;
class Lader;

// Connects the system menu's items to their commands.
void WireSystemMenu(App& app, Lader& map);
// Start-up hides the debug window's menu item.
void HideDebugMenuItem(App& app);
// Opens the system menu as a popup of the icon window.
void OpenSystemMenu(App& app);

// The menu commands other parts run directly.
void MnuReset(App& app);     // jump to the initial position
void MnuExit(App& app);      // shutdown, then end the process
void MnuVis(App& app);       // show or hide the map
void MnuFullMap(App& app);   // full-screen map
void MnuSetFPos(App& app);   // store the icon window's place
void MnuSetMPos(App& app);   // store the map's place relative to its anchor
void MnuSetMSize(App& app);  // store the map's size
void MnuDebug(App& app);     // show the debug window

}  // namespace orv

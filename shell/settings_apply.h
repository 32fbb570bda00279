#pragma once
// The settings as the program's windows show them: the file side is
// shell/settings_file.h; here the icon window, tray icon, caret and map
// are brought into the state the settings describe.

namespace orv {

class App;

// The defaults and the built-in rule entries, with the icon window and map
// placed by them.
void LoadDefaultSettings(App& app);
// Reads "orvane.ini" and applies it to the program's windows; a first start
// writes the defaults and shows the tray icon.
void LoadSettings(App& app);

}  // namespace orv

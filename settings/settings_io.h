#pragma once

namespace orv {

class App;

// Gives every setting its default and builds the built-in rule entries.
void LoadDefaultSettings(App& app);
// Reads "orvane.ini" and applies it to the program's windows.
void LoadSettings(App& app);
// Writes "orvane.ini" from the settings and rule lists.
void SaveSettings(App& app);

}  // namespace orv

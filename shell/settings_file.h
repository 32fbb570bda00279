#pragma once
#include <functional>

namespace orv {

class App;

// Gives every setting its default.
void SetDefaultSettings(App& app);

enum class SettingsFileRead {
    Read,      // the settings are the file's
    Missing,   // no file: a first start, the settings untouched
    Defaults,  // unreadable or broken: the user was told, the settings are the defaults
};
// Reads "orvane.ini" into the settings and rule lists. `beforeParse` runs once
// the file is read, before its text is taken apart.
SettingsFileRead ReadSettingsFile(App& app, const std::function<void()>& beforeParse);
// Writes "orvane.ini" from the settings and rule lists.
void SaveSettings(App& app);
// Sets the language the program speaks from the Language setting and the
// system's interface language; a value it does not know is logged, and the
// system's language used.
void TakeLanguageSetting(App& app);

}  // namespace orv

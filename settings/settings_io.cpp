#include "settings/settings_io.h"

#include "core/app.h"

namespace orv {

void LoadDefaultSettings(App& app) { app.settings = Settings{}; }
void LoadSettings(App&) {}
void SaveSettings(App&) {}

}  // namespace orv

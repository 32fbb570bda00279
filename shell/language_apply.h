#pragma once
#include "core/texts.h"

namespace orv {

class App;

// The windows spoke `before`; from now on every window, menu, list and the
// tray icon's tip speak app.language. Nothing is made again.
void ApplyLanguageToWindows(App& app, ui::Language before);

// The options dialog stored another Language value: taken at once.
void LanguageSettingChanged(App& app);

}  // namespace orv

#pragma once
// Operations of the map window that the options dialog calls. The map's own
// part owns them; these are their plain first versions, kept here until the
// map window provides its own.
#include <cstdint>

#include "platform/window_system.h"

namespace orv {

class App;

// Lays the map window out again, with or without its move buttons.
void InitLaderForm(App& app, int16_t withButtons);
// Makes one of the program's windows translucent (percent 0 to 100).
void SetOpacity(App& app, WindowHandle window, int16_t percent);
// The map's background and label colours from ColorMode and DeskColor.
void ApplyMapColors(App& app);

}  // namespace orv

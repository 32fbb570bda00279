#pragma once
// Operations of the map window and the mascot groups that the options dialog
// calls. The map and mascot parts own them; these are their plain first
// versions, kept here until those parts provide their own.
#include <cstdint>

#include "platform/window_system.h"

namespace orv {

class App;

// Lays the map window out again, with or without its move buttons.
void InitLaderForm(App& app, int16_t withButtons);
// Makes one of the program's windows translucent (percent 0 to 100).
void SetOpacity(App& app, WindowHandle window, int16_t percent);
// Reads the class names of the desktop-mascot programs again.
void ReacquireMascotClasses(App& app);
// The map's background and label colours from ColorMode and DeskColor.
void ApplyMapColors(App& app);

}  // namespace orv

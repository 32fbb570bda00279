#pragma once
// Operations of the map window that the options dialog calls, over the map
// window's own (map/lader.h, map/map_draw.h, map/map_window.h).
#include <cstdint>

#include "map/map_window.h"

namespace orv {

class App;

// Lays the map window out again, with or without its move buttons.
void InitLaderForm(App& app, int16_t withButtons);
// The map's background and label colours from ColorMode and DeskColor.
void ApplyMapColors(App& app);

}  // namespace orv

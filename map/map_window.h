#pragma once
#include <cstdint>

namespace orv {

class App;

// The map window's public operations. The map is drawn, shown, hidden and
// placed here; other parts only call these.
void DrawMap(App& app);
void ShowMap(App& app);
void HideMap(App& app);
// Puts the map beside its anchor (the icon window, or the stored place).
void PlaceMap(App& app);
// Moves the map window's top-left corner (twips).
void MoveMapTo(App& app, int32_t left, int32_t top);
void ToggleFullMap(App& app);
// Sets LayeredSupported from what the system offers.
void CheckLayeredSupport(App& app);

}  // namespace orv

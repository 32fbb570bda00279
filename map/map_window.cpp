#include "map/map_window.h"

#include "core/app.h"
#include "map/lader.h"

// The map's drawing, animation and placement rules are built with the map
// window itself; until then the window is created and shown plainly.
namespace orv {

void DrawMap(App&) {}

void ShowMap(App& app) {
    app.lader().Show();
    app.state.MapVisible = 1;
    app.state.AutoHideCount = 0;
}

void HideMap(App& app) {
    app.lader().Hide();
    app.state.MapVisible = 0;
    app.state.AutoHideCount = 0;
}

void PlaceMap(App&) {}

void MoveMapTo(App& app, int32_t left, int32_t top) {
    Lader& map = app.lader();
    map.Move(left, top, map.Width(), map.Height());
}

void ToggleFullMap(App&) {}

void CheckLayeredSupport(App& app) { app.state.LayeredSupported = app.ws().HasLayeredWindows() ? 1 : 0; }

}  // namespace orv

#include "ui/frm_config_links.h"

#include <algorithm>

#include "core/app.h"
#include "map/lader.h"
#include "map/map_window.h"

namespace orv {

namespace {
// The system's desktop colour (COLOR_DESKTOP).
constexpr Color kSystemDesktopColor = ui::SystemColorOf(1);
}  // namespace

// The plain layout: the map picture fills the window (no move buttons yet).
void InitLaderForm(App& app, int16_t) {
    Lader& map = app.lader();
    map.pctMap.Move(0, 0, map.ScaleWidth(), map.ScaleHeight());
    PlaceMap(app);
}

void SetOpacity(App& app, WindowHandle window, int16_t percent) {
    if (!app.state.LayeredSupported || window == 0) return;
    const int clamped = std::clamp<int>(percent, 0, 100);
    app.ws().SetLayeredAlpha(window, static_cast<uint8_t>(clamped * 255 / 100));
}

void ApplyMapColors(App& app) {
    const Settings& s = app.settings;
    app.lader().pctMap.SetBackColor(s.ColorMode != 0 ? s.DeskColor : kSystemDesktopColor);
    DrawMap(app);
}

}  // namespace orv

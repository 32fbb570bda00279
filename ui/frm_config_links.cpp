/*
 * Thin wrappers that pair each map window operation with the placing or redrawing that follows it.
 */
#include "ui/frm_config_links.h"

#include "core/app.h"
#include "map/lader.h"
#include "map/map_draw.h"
#include "map/map_window.h"

namespace orv {

namespace {
// The system's desktop colour (COLOR_DESKTOP).
constexpr Color kSystemDesktopColor = ui::SystemColorOf(1);
}  // namespace

void InitLaderForm(App& app, int16_t withButtons) {
    app.lader().InitLaderForm(withButtons);
    PlaceMap(app);
}

void ApplyMapColors(App& app) {
    const Settings& s = app.settings;
    // This calls the two-argument overload, so it does not recurse.
    ApplyMapColors(app, s.ColorMode != 0 ? s.DeskColor : kSystemDesktopColor);
    DrawMap(app);
}

}  // namespace orv

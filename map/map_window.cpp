/*
 * Records whether layered windows are available and sets window opacity from that record, so
 * CheckLayeredSupport has to run before SetOpacity can take effect.
 */
#include "map/map_window.h"

#include "core/app.h"
#include "map/lader.h"
#include "map/map_writer.h"

namespace orv {

void CheckLayeredSupport(App& app) { MapWriter::Map(app.state).LayeredSupported = app.ws().HasLayeredWindows() ? 1 : 0; }

void SetOpacity(App& app, WindowHandle window, int16_t percent) {
    if (!app.state.map.LayeredSupported || window == 0) return;
    const int32_t p = percent < 0 ? 0 : percent > 100 ? 100 : percent;
    // Whole-number division rounds down: 50 percent gives 127.
    app.ws().SetLayeredAlpha(window, static_cast<uint8_t>(p * 255 / 100));
}

}  // namespace orv

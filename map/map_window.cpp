#include "map/map_window.h"

#include "core/app.h"
#include "map/lader.h"
#include "map/map_writer.h"

namespace orv {

void CheckLayeredSupport(RuntimeState& state, WindowSystem& ws) { MapWriter::Map(state).LayeredSupported = ws.HasLayeredWindows() ? 1 : 0; }

void SetOpacity(WindowSystem& ws, const RuntimeState& state, WindowHandle window, int16_t percent) {
    if (!state.map.LayeredSupported || window == 0) return;
    const int32_t p = percent < 0 ? 0 : percent > 100 ? 100 : percent;
    ws.SetLayeredAlpha(window, static_cast<uint8_t>(p * 255 / 100));
}

}  // namespace orv

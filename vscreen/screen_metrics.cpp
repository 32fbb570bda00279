#include "vscreen/screen_metrics.h"

#include "core/app.h"
#include "map/map_window.h"

namespace orv {

FrmDeskSize::FrmDeskSize(App& app) : ui::Form(app.ui(), "frmDeskSize") {}

void CheckScreenSize(App& app, const std::string&) {
    app.state.ScreenSize = {app.ws().GetSystemMetrics(ws::kSmCxScreen), app.ws().GetSystemMetrics(ws::kSmCyScreen)};
}

void InitVirtualScreen(App& app) { ShowMap(app); }

}  // namespace orv

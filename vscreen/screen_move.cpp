#include "vscreen/screen_move.h"

#include "core/app.h"

namespace orv {

void ScreenMove(App& app, int32_t x, int32_t y) { app.state.ViewPos = {x, y}; }
void ScreenMoveX(App& app, int32_t x) { ScreenMove(app, x, app.state.ViewPos.y); }
void ScreenMoveY(App& app, int32_t y) { ScreenMove(app, app.state.ViewPos.x, y); }
void JumpToInitialPos(App& app) { ScreenMove(app, app.state.InitialViewPos.x, app.state.InitialViewPos.y); }

}  // namespace orv

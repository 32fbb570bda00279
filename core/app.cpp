#include "core/app.h"

namespace orv {

// App's construction, the program's windows and their wiring are the
// shell's (shell/forms.cpp); here is only what every module may use.

void EnterBusy(App& app) { ++app.state.activity.BusyDepth; }

void LeaveBusy(App& app) {
    if (--app.state.activity.BusyDepth < 0) app.state.activity.BusyDepth = 0;
}

void PumpMessages(App& app) { app.ui().PumpMessages(); }

}  // namespace orv

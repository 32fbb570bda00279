#include "core/app.h"

namespace orv {

// App's construction, the program's windows and their wiring are the
// shell's (shell/forms.cpp); here is only what every module may use.

void PumpMessages(App& app) { app.ui().PumpMessages(); }

}  // namespace orv

#include "input/command_channel.h"

#include "core/app.h"
#include "core/form1.h"

namespace orv {

void TxtIntChange(App& app) { app.form1().txtInt.SetText(""); }

}  // namespace orv

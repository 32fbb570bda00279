#pragma once
#include <string>

#include "platform/window_system.h"

namespace orv {

class App;

// The operating-system tag ("WinXP", "Win2k", ... or "<platform>;<version>").
std::string GetOSType(const OsVersion& version);

// The load step of Form1: the start-up sequence. Ends the process for a
// second instance and when the user declines an unsupported system.
void StartUp(App& app);
// Form1 became the active window.
void IconWindowActivated(App& app);
// Form1 is being unloaded (for example at the end of the session): shut down
// and end the process.
void ShutDownAndExit(App& app);

// The shutdown sequence; the caller ends the process right after it.
void EndProc(App& app);

}  // namespace orv

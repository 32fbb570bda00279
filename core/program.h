#pragma once
#include "orvane_version.h"

namespace orv {

// The program's own title: message boxes, the map window, the tray tip.
inline constexpr const char* kProgramTitle = "Orvane";
inline constexpr const char* kVersionText = "Orvane version " ORVANE_VERSION_TEXT;
inline constexpr int kRevision = 55;

}  // namespace orv

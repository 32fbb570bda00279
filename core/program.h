#pragma once

namespace orv {

// The program's own title: message boxes, the map window, the tray tip.
inline constexpr const char* kProgramTitle = "Orvane";
inline constexpr const char* kVersionText = "Orvane version 2.2.1";
inline constexpr int kRevision = 55;

}  // namespace orv

#include "tracking/window_table.h"

namespace orv {

void ScanNewWindows(App&) {}

}  // namespace orv

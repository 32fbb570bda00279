#include "input/poll_tick.h"

namespace orv {

void Timer1Tick(App&) {}

}  // namespace orv

#include "input/later_steps.h"

namespace orv {

// Built with the map's show and hide; until then the map stays as it is.
void MapAutoShowHideStep(App&) {}

}  // namespace orv

#include "input/edge_scroll.h"

namespace orv {

void EdgeAndKeyMoveStep(App&, int, Point, WindowHandle, const Rect&) {}

}  // namespace orv

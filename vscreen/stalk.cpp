#include "vscreen/stalk.h"

// Following the active window is built with its own rules; until then an
// activation never moves the view.
namespace orv {

void StalkWindow(App&, WindowHandle) {}

}  // namespace orv

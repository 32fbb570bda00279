#include "vscreen/gather.h"

namespace orv {

void GatherWindows(App&) {}
void DistributeWindows(App&) {}
void EscapeTaskbar(App&, int) {}
void PreventFolderFullScreen(App&) {}
double SecondsSince(App&, int32_t) { return 0; }

}  // namespace orv

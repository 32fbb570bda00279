#pragma once
#include "platform/geometry.h"

namespace orv {

class App;
struct Settings;
struct ScreenMetrics;
struct ViewGeometry;

// Puts new windows at their registered start positions. A window that will
// not go there costs at most two moves (each followed by a 50 ms wait that
// keeps handling messages) per tick, and only in its first second.
// Windows noted as open at start are left where they are.
void ApplyStartPositions(App& app);
// Start-up, once the first table is taken and the pages are back: the windows
// of the table are the ones already open, which no start position moves.
void NoteWindowsOpenAtStart(App& app);
// Holds windows at their registered places and sizes. A window that will not
// stay costs one move or resize per tick. Minimised windows are left alone.
void ApplyWindowRules(App& app);

// What a screen position (pixels) is added to for its virtual-screen
// position in the rule lists (screen to virtual, platform/coordinates.h),
// and in relative screen mode the distance travelled (ViewOffset) as well.
Point RuleOrigin(const Settings& settings, const ViewGeometry& view, const ScreenMetrics& metrics);

}  // namespace orv

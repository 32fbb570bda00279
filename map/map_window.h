#pragma once
#include <cstdint>

#include "core/views.h"
#include "platform/window_system.h"

namespace orv {

class RuntimeState;

class App;
class Lader;
namespace ui {
class Form;
}

// The map window's public operations. The map is drawn, shown, hidden and
// placed here; other parts only call these.
void DrawMap(App& app);
// DrawMap right after the windows were moved: those whose moves are still
// queued are drawn where they are going, without asking each again. The
// next DrawMapIfChanged reads them.
void DrawMapAfterMove(App& app);
// DrawMap when the view, the foreground, the marks or a window's place have
// changed since the picture was last drawn (the poll tick's redraw: nothing
// else it does changes the map). True when it drew.
bool DrawMapIfChanged(App& app);
void ShowMap(App& app);
void HideMap(App& app);
// Puts the map beside its anchor (the icon window, or the stored place).
void PlaceMap(App& app);
// The scroll bars follow a view a screen move chose (virtual-screen pixels).
void FollowView(Lader& map, Point view);
// The scroll bars' ranges follow the farthest the view may go (virtual pixels).
void FollowViewRange(Lader& map, Size range);
// Puts the map beside `anchor` (the icon window or the title-bar icon
// window), or at the stored offset from it when AutoPos is 0.
void PlaceMapBeside(App& app, const FormPlace& anchor);
// Places the map beside the title-bar icon and marks it attached there.
void PlaceMapAtCaret(App& app);
// Back beside its anchor, no longer attached to the title-bar icon.
void ReturnMapFromCaret(App& app);
// Moves the map window's top-left corner (twips), kept inside the screen.
void MoveMapTo(App& app, int32_t left, int32_t top);
void ToggleFullMap(App& app);
// Hidden without its animation.
void HideMapAtOnce(App& app);
// The map's auto show and hide counts its ticks afresh.
void RestartMapAutoHide(RuntimeState& state);
// One more tick of the auto show or hide: true once `ticks` have passed.
bool MapAutoHideTick(RuntimeState& state, int16_t ticks);
// A show or hide animating now ends at its next step.
void AbortMapAnimation(RuntimeState& state);
// The map counts as shown, whatever a show further up the call chain left.
void MarkMapShown(RuntimeState& state);
// The map keeps its own place instead of following the icon window.
void SetMapFloating(RuntimeState& state, bool floating);
// Keeps the map's picture in the proportions of the pages: its height follows
// from its width, the grid and the page's shape, within the work area's
// height (the width gives way where the height would not fit). Nothing in
// full-screen mode, which fills the work area.
void FitMapToPages(App& app);
// Sets LayeredSupported from what the system offers (SetLayeredWindowAttributes
// in the user32 already loaded).
void CheckLayeredSupport(App& app);
// Makes a window `percent` (0..100) opaque where the system can.
void SetOpacity(App& app, WindowHandle window, int16_t percent);

}  // namespace orv

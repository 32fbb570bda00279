#pragma once
#include <string>

namespace orv {

class App;

// The monitor layout or a resolution changed: measures again, and keeps every
// movable window on its page: at its place on its monitor (scaled when that
// monitor's resolution changed), or, where its monitor is gone, at its place
// within the page (scaled to the new page size); then brings into sight on its
// monitor any window that no monitor would show. The view stays on its page. One debug
// log line gives the old and the new layout. While a move, a rebuild or
// another busy step runs, the change waits for the next tick.
void DisplayChanged(App& app);
// The same, at once; `caption` is shown on the measuring window.
void MeasureDesktopAgain(App& app, const std::string& caption);

}  // namespace orv

#pragma once
#include <cstdint>

namespace orv {

class App;
class Clock;

// Brings every movable window that is out of sight onto the visible page.
void GatherWindows(App& app);
// Shows again, on the visible page, every window hidden through the map's
// window menu that is still the window it was (the end of the program).
void ShowHiddenWindows(App& app);
// Gives each process one random page.
void DistributeWindows(App& app);
// Moves window table entry i out from under a taskbar docked at the top.
void EscapeTaskbar(App& app, int index);
// Stops new folder windows from opening maximised.
void PreventFolderFullScreen(App& app);
// Whole seconds since a time of day given in whole seconds since midnight
// (rounded to the nearest second); wraps only across midnight.
double SecondsSince(Clock& clock, int32_t secondsSinceMidnight);

}  // namespace orv

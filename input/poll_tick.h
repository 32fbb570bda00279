#pragma once

namespace orv {

class App;
class RuntimeState;

// The handler of Form1's Timer1: one poll tick.
void Timer1Tick(App& app);
// The taskbar's group popup opened: the next activation of the taskbar is
// the user choosing from it.
void NoteTaskGroupPopup(RuntimeState& state);

}  // namespace orv

#pragma once

namespace orv {

class App;

// The handler of Form1's Timer1: one poll tick.
void Timer1Tick(App& app);

}  // namespace orv

#pragma once

namespace orv {

class App;

// Puts new windows at their registered start positions.
void ApplyStartPositions(App& app);
// Holds windows at their registered places and sizes.
void ApplyWindowRules(App& app);

}  // namespace orv

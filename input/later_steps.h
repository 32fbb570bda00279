#pragma once

namespace orv {

class App;

// Tick step: the map shows itself when the pointer comes near and hides
// again after a while away.
void MapAutoShowHideStep(App& app);

}  // namespace orv

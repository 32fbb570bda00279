#pragma once

namespace orv {

class App;

// Fills the command table with the program's actions and tells it what the
// program is doing now.
void RegisterCommands(App& app);

}  // namespace orv

#pragma once
#include <string>

namespace orv {

class App;
class CommandTable;
class RuntimeState;

// One line of "watch": the page, the view and what moved it.
std::string CompanionWatchJson(const RuntimeState& state, const CommandTable& commands);
// Makes the server over the platform's link, if there is one.
void StartCompanionServer(App& app);

}  // namespace orv

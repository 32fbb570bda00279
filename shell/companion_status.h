#pragma once
#include <string>

namespace orv {

class App;

// The companion's "status": one JSON object (UTF-8) of the grid, the page
// and view, the monitors and the managed windows.
std::string CompanionStatusJson(App& app);
// One line of "watch": the page, the view and what moved it.
std::string CompanionWatchJson(App& app);
// Makes the server over the platform's link, if there is one.
void StartCompanionServer(App& app);

}  // namespace orv

#pragma once
#include <string>

namespace orv {

class App;

// One line of "watch": the page, the view and what moved it.
std::string CompanionWatchJson(App& app);
// Makes the server over the platform's link, if there is one.
void StartCompanionServer(App& app);

}  // namespace orv

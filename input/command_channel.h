#pragma once
#include <string>

namespace orv {

class App;

// A one-letter command from the icon window's hidden text box (txtInt).
// Anyone who can set that text can give these commands, other programs
// included, so only the four fixed letters do anything.
void RunCommandBoxText(App& app, const std::string& command);

}  // namespace orv

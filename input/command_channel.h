#pragma once

namespace orv {

class App;

// The change handler of Form1's txtInt: a one-letter command.
void TxtIntChange(App& app);

}  // namespace orv

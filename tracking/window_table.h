#pragma once

namespace orv {

class App;

// Rebuilds WindowTable from a fresh snapshot, carrying over first-seen times
// and executable names.
void ScanNewWindows(App& app);

}  // namespace orv

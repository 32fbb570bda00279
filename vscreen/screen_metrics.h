#pragma once
#include <string>

#include "platform/toolkit.h"

namespace orv {

class App;

// The measuring window: a sizable window that, maximised, covers the work
// area with its sizing border outside it. A double-click closes it.
class FrmDeskSize : public ui::Form {
public:
    explicit FrmDeskSize(App& app);
};

// Measures the screen, the work area and the frame metrics; `caption` is shown
// on the measuring window while it is up.
void CheckScreenSize(App& app, const std::string& caption);
// Sets the view position, the map's scroll ranges, and shows the map. Moves no
// window.
void InitVirtualScreen(App& app);

}  // namespace orv

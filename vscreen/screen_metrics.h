#pragma once
#include <string>

#include "platform/toolkit.h"

namespace orv {

class App;

// The measuring window: maximised, it shows where the work area is.
class FrmDeskSize : public ui::Form {
public:
    explicit FrmDeskSize(App& app);
};

// Measures the screen, the work area and the frame metrics.
void CheckScreenSize(App& app, const std::string& caption);
// Sets the view position, the map's scroll ranges, and shows the map.
void InitVirtualScreen(App& app);

}  // namespace orv

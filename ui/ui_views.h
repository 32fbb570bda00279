#pragma once
#include <memory>

#include "core/views.h"

namespace orv {

class App;
class Form1;
class FrmCaret;

// The icon window, the title-bar icon and the debug window as the logic sees them.
std::unique_ptr<IconWindowView> IconWindowViewOf(App& app, Form1& form);
std::unique_ptr<CaretView> CaretViewOf(App& app, FrmCaret& form);
std::unique_ptr<DebugView> DebugViewOf(App& app);

}  // namespace orv

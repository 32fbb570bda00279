#pragma once
#include "platform/toolkit.h"

namespace orv {

class App;

// The title-bar icon window, shown on the active window's title bar.
class FrmCaret : public ui::Form {
public:
    explicit FrmCaret(App& app);
    ui::PictureBox pctCaret{*this, "pctCaret"};

private:
    App& app_;
};

// Places the map beside the title-bar icon.
void PlaceMapAtCaret(App& app);
// The poll tick's title-bar icon step for the foreground window.
void CaretStep(App& app, WindowHandle foreground);

}  // namespace orv

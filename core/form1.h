#pragma once
#include "platform/toolkit.h"

namespace orv {

class App;

// The hidden main window: the icon window when shown, the hotkey target and
// the owner of the poll timer. Loading it starts the program.
class Form1 : public ui::Form {
public:
    explicit Form1(App& app);

    ui::PictureBox pctMain{*this, "pctMain"};
    ui::PictureBox pctUra{*this, "pctUra"};
    ui::TextBox txtInt{*this, "txtInt"};
    ui::Timer Timer1{*this, "Timer1"};

private:
    App& app_;
};

}  // namespace orv

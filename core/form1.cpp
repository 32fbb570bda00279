#include "core/form1.h"

#include "core/app.h"
#include "core/program.h"
#include "core/startup.h"
#include "input/command_channel.h"
#include "input/hotkeys.h"
#include "input/poll_tick.h"

namespace orv {

Form1::Form1(App& app) : ui::Form(app.ui(), "Form1"), app_(app) {
    SetCaption(kProgramTitle);
    borderStyle = ui::BorderStyle::FixedDialog;
    hasCaption = false;
    controlBox = false;
    showInTaskbar = false;
    Move(0, 0, 570, 570);
    pctMain.Move(0, 0, 495, 495);
    pctMain.SetBackColor(0xC8D0D4);
    // The built-in picture, the program's own icon, stays until a settings
    // file is read (which may bring "form.ico" instead).
    pctMain.Picture().Resize(33, 33, pctMain.BackColor());
    pctMain.Picture().Draw(app.ui().ApplicationIcon(), 0, 0);
    pctUra.SetVisible(false);
    txtInt.SetVisible(false);

    Load = [this] { Form1Load(app_); };
    Activate = [this] { Form1Activate(app_); };
    Unload = [this](bool&) { Form1Unload(app_); };
    Timer1.Tick = [this] { Timer1Tick(app_); };
    txtInt.Change = [this] { TxtIntChange(app_); };
    pctMain.KeyDown = [this](int key, int shift) { PctMainKeyDown(app_, key, shift); };
    pctMain.KeyUp = [this](int key, int) { PctMainKeyUp(app_, key); };
}

}  // namespace orv

#include "input/command_channel.h"

#include <string>

#include "core/app.h"
#include "input/hotkeys.h"
#include "map/lader.h"  // the commands move the view by the map's scroll bars
#include "ui/form1.h"  // the channel is the icon window's hidden text box
#include "vscreen/screen_move.h"

namespace orv {

namespace {

constexpr int32_t kOffScreenLeft = -720;  // twips

// As if the hotkey modifiers had just been pressed; the poll tick hands the
// focus back when they are released.
void BringIconWindowForward(App& app) {
    if (!HotkeyModifiersHeld(app, ModifierState(app.ws()))) return;
    const WindowHandle previous = app.ws().GetForegroundWindow();
    ShowIconWindowOffScreen(app, kOffScreenLeft);
    if (app.state.keys.HotkeyTarget == 0) TakeHotkeyTarget(app, previous);
    FocusIconWindow(app);
}

}  // namespace

// Anyone who can set the text of this hidden edit box can give these
// commands, other programs included, so only the four fixed letters do
// anything and the text itself is never passed on.
void TxtIntChange(App& app) {
    Form1& form = app.form1();
    // A copy: the commands pump messages, and a nested change may rewrite the box.
    const std::string command = form.txtInt.Text();
    if (command == "a" || command == "b") {
        CommandArgs args;
        args.x = app.lader().HSlide.Value();
        args.y = app.lader().VSlide.Value();
        app.commands.Run(command == "a" ? "view-x" : "view-y", args, CommandSource::TextBox);
    } else if (command == "c") {
        app.ui().PumpMessages();
    } else if (command == "d") {
        BringIconWindowForward(app);
    }
    form.txtInt.SetText("");
}

}  // namespace orv

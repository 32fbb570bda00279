#include "input/command_channel.h"

#include <string>

#include "core/app.h"
#include "input/hotkeys.h"
#include "vscreen/screen_move.h"

namespace orv {

namespace {

constexpr int32_t kOffScreenLeft = -720;  // twips

// As if the hotkey modifiers had just been pressed; the poll tick hands the
// focus back when they are released.
void BringIconWindowForward(App& app) {
    if (!HotkeyModifiersHeld(app.settings, ModifierState(app.ws()))) return;
    const WindowHandle previous = app.ws().GetForegroundWindow();
    ShowIconWindowOffScreen(app, kOffScreenLeft);
    if (app.state.keys.HotkeyTarget == 0) TakeHotkeyTarget(app, previous);
    FocusIconWindow(app.iconWindow(), app.mover);
}

}  // namespace

// The text itself is never passed on.
void RunCommandBoxText(App& app, const std::string& command) {
    if (command == "a" || command == "b") {
        CommandArgs args;
        const Point scrolled = app.mapView().ScrollPosition();
        args.x = scrolled.x;
        args.y = scrolled.y;
        app.commands.Run(command == "a" ? "view-x" : "view-y", args, CommandSource::TextBox);
    } else if (command == "c") {
        app.ui().PumpMessages();
    } else if (command == "d") {
        BringIconWindowForward(app);
    }
}

}  // namespace orv

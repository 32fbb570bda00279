#include "ui/tray_icon.h"

#include "core/app.h"
#include "ui/form1.h"
#include "core/program.h"
#include "core/scope_guards.h"
#include "ui/system_menu.h"

namespace orv {

void AddTrayIcon(App& app) {
    Form1& form = app.form1();
    app.ui().AddTrayIcon(form, kProgramTitle);
    form.trayIconShown = true;
}

void RemoveTrayIcon(App& app) {
    Form1& form = app.form1();
    app.ui().RemoveTrayIcon(form);
    form.trayIconShown = false;
}

void ShowTrayBalloon(App& app, const std::string& title, const std::string& text) {
    Form1& form = app.form1();
    if (form.trayIconShown) app.ui().ShowTrayBalloon(form, title, text);
}

void TrayIconMouse(App& app, int message) {
    Form1& form = app.form1();
    switch (message) {
        case kTrayLeftDown:
            if (app.settings.IconVis) app.ws().SetForegroundWindow(form.hWnd());
            break;
        case kTrayLeftDouble: {
            CommandArgs args;
            args.word = "toggle";
            app.commands.Run("map", args, CommandSource::Tray);
            break;
        }
        case kTrayRightDown:
            if (app.settings.IconVis) app.ws().SetForegroundWindow(form.hWnd());
            PumpMessages(app);
            {
                const BusyScope busy(app.state);
                OpenSystemMenu(app, form);
            }
            break;
        default: break;
    }
}

void ShowImmovableNotice(App& app) {
    Form1& form = app.form1();
    if (form.immovableNoticeShown || !form.trayIconShown) return;
    app.ui().ShowTrayBalloon(form, kProgramTitle, kImmovableNotice);
    form.immovableNoticeShown = true;
}

void TrayShellRestarted(App& app) {
    if (app.form1().trayIconShown) AddTrayIcon(app);
}

}  // namespace orv

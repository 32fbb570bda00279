/*
 * Keeps the notification area icon in line with the page in view and answers mouse messages on it.
 * AddTrayIcon both adds and refreshes the icon, and records in the form whether it is shown and
 * for which page. ShowPageInTray, the balloons and TrayShellRestarted rely on that record and do
 * nothing while no icon is shown.
 */
#include "ui/tray_icon.h"

#include <algorithm>
#include <optional>

#include "core/app.h"
#include "core/program.h"
#include "core/scope_guards.h"
#include "core/texts.h"
#include "settings/page_names.h"
#include "ui/form1.h"
#include "ui/system_menu.h"
#include "ui/tray_picture.h"
#include "vscreen/screen_metrics.h"

namespace orv {

Point TrayPageOf(const Settings& settings, const RuntimeState& state) {
    const Coordinates c = CoordinatesOf(state);
    const Point page = c.PageOf(c.Desktop());
    // With hMulti at 3, column -1 becomes 0 and column 4 becomes 2. The inner max keeps the upper
    // bound at 0 when the grid size is 0, because std::clamp needs bounds in order.
    return {std::clamp<int32_t>(page.x, 0, std::max<int32_t>(settings.hMulti - 1, 0)),
            std::clamp<int32_t>(page.y, 0, std::max<int32_t>(settings.vMulti - 1, 0))};
}

std::string TrayTipFor(const Settings& settings, Point page) {
    return std::string(kProgramTitle) + " — " + PageTitle(settings, page.x, page.y);
}

void AddTrayIcon(Form1& form, ui::Backend& ui, const Settings& settings, const RuntimeState& state) {
    if (settings.TrayPage != 0) {
        const Point page = TrayPageOf(settings, state);
        // A picture of the user's own stays; the grid is drawn only without one.
        const Image picture = form.Icon().Empty()
                                  ? DrawTrayPicture({settings.hMulti, settings.vMulti}, page,
                                                    ui.SmallIconSize())
                                  : Image();
        ui.AddTrayIcon(form, TrayTipFor(settings, page), picture);
        form.trayPage = page;
    } else {
        ui.AddTrayIcon(form, kProgramTitle, Image());
        // An empty trayPage stands for the plain icon, so ShowPageInTray notices when TrayPage is
        // switched on or off as well as a change of page.
        form.trayPage.reset();
    }
    form.trayIconShown = true;
}

void ShowPageInTray(Form1& form, ui::Backend& ui, const Settings& settings, const RuntimeState& state) {
    if (!form.trayIconShown) return;
    const std::optional<Point> page =
        settings.TrayPage != 0 ? std::optional<Point>(TrayPageOf(settings, state)) : std::nullopt;
    if (page != form.trayPage) AddTrayIcon(form, ui, settings, state);
}

void RemoveTrayIcon(Form1& form, ui::Backend& ui) {
    ui.RemoveTrayIcon(form);
    // With the flag cleared, page changes and a shell restart do not bring the icon back; only a
    // new AddTrayIcon does.
    form.trayIconShown = false;
    form.trayPage.reset();
}

void ShowTrayBalloon(Form1& form, ui::Backend& ui, const std::string& title, const std::string& text) {
    if (form.trayIconShown) ui.ShowTrayBalloon(form, title, text);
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
            // Windows closes a tray popup on a click elsewhere only if its owner is in the
            // foreground, so this comes before the menu opens.
            if (app.settings.IconVis) app.ws().SetForegroundWindow(form.hWnd());
            app.ui().PumpMessages();
            {
                // OpenSystemMenu also runs the chosen command, so the busy state covers that
                // command as well as the open menu.
                const BusyScope busy(app.state);
                OpenSystemMenu(app, form);
            }
            break;
        default: break;
    }
}

void ShowImmovableNotice(Form1& form, ui::Backend& ui, Language language) {
    // Shown once per form. Without an icon the flag stays unset, so the notice can still appear
    // later.
    if (form.immovableNoticeShown || !form.trayIconShown) return;
    ui.ShowTrayBalloon(form, kProgramTitle, ui::TextOf(language, ui::Text::TrayImmovable));
    form.immovableNoticeShown = true;
}

void TrayShellRestarted(Form1& form, ui::Backend& ui, const Settings& settings, const RuntimeState& state) {
    // A restarted shell has lost its icons, but trayIconShown is still true, which tells that the
    // icon has to be added again.
    if (form.trayIconShown) AddTrayIcon(form, ui, settings, state);
}

}  // namespace orv

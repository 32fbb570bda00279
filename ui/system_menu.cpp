#include "ui/system_menu.h"

#include "core/app.h"
#include "core/deb.h"
#include "core/form1.h"
#include "core/startup.h"
#include "map/lader.h"
#include "map/map_window.h"
#include "rules/frm_wnd_ctl.h"
#include "vscreen/screen_move.h"

namespace orv {

void WireSystemMenu(App& app, Lader& map) {
    map.mnuReset.Click = [&app] { MnuReset(app); };
    map.mnuExit.Click = [&app] { MnuExit(app); };
    map.mnuVis.Click = [&app] { MnuVis(app); };
    map.mnuFullMap.Click = [&app] { MnuFullMap(app); };
    map.mnuSetFPos.Click = [&app] { MnuSetFPos(app); };
    map.mnuSetMPos.Click = [&app] { MnuSetMPos(app); };
    map.mnuSetMSize.Click = [&app] { MnuSetMSize(app); };
    map.mnuDebug.Click = [&app] { MnuDebug(app); };
    map.mnuWndConfig.Click = [&app] { OpenWindowController(app); };
}

void HideDebugMenuItem(App& app) { app.lader().mnuDebug.visible = false; }

void OpenSystemMenu(App& app) {
    Lader& map = app.lader();
    Form1& f = app.form1();
    if (ui::MenuItem* chosen = app.ui().PopupMenu(f, map.mnuRoot, {f.Left(), f.Top()}, &map.mnuVis))
        if (chosen->Click) chosen->Click();
}

void MnuReset(App& app) { JumpToInitialPos(app); }

void MnuExit(App& app) {
    EndProc(app);
    app.ui().ExitProcess(0);
}

void MnuVis(App& app) {
    if (app.state.MapVisible) HideMap(app);
    else ShowMap(app);
}

void MnuFullMap(App& app) { ToggleFullMap(app); }

void MnuSetFPos(App& app) {
    if (app.settings.IconVis) {
        app.settings.IconLeft = app.form1().Left();
        app.settings.IconTop = app.form1().Top();
    } else {
        app.settings.IconLeft = app.lader().Left();
        app.settings.IconTop = app.lader().Top();
    }
}

void MnuSetMPos(App&) {}

void MnuSetMSize(App& app) {
    app.settings.MapWidth = app.lader().Width();
    app.settings.MapHeight = app.lader().Height();
}

void MnuDebug(App& app) { ShowDebugWindow(app); }

}  // namespace orv

#include "shell/companion_status.h"
#include "shell/startup.h"

#include <cmath>

#include "core/app.h"
#include "core/debug_log.h"
#include "core/program.h"
#include "core/scope_guards.h"
#include "core/texts.h"
#include "input/hotkeys.h"
#include "map/map_window.h"
#include "model/window_routines.h"
#include "shell/journal_keeper.h"
#include "shell/settings_apply.h"
#include "shell/settings_file.h"
#include "shell/startup_writer.h"
#include "tracking/snapshot.h"
#include "tracking/window_table.h"
#include "ui/form1.h"
#include "ui/frm_caret.h"
#include "ui/system_menu.h"
#include "ui/tray_icon.h"
#include "vscreen/gather.h"
#include "vscreen/mascot_groups.h"
#include "vscreen/rule_enforcement.h"
#include "vscreen/screen_metrics.h"
#include "vscreen/screen_move.h"

namespace orv {

std::string GetOSType(const OsVersion& version) {
    uint32_t minor = version.minor;
    while (minor > 9) minor /= 10;
    const std::string text = std::to_string(version.major) + "." + std::to_string(minor);
    struct Row {
        uint32_t platformId;
        const char* version;  // nullptr: any
        const char* tag;
    };
    static constexpr Row kTags[] = {
        {0, nullptr, "Win32s"}, {1, "4.0", "Win95"},  {1, "4.1", "Win98"},  {1, "4.9", "WinME"},
        {2, "3.5", "WinNT3"},   {2, "4.0", "WinNT4"}, {2, "5.0", "Win2k"}, {2, "5.1", "WinXP"},
    };
    for (const Row& row : kTags)
        if (row.platformId == version.platformId && (!row.version || text == row.version)) return row.tag;
    return std::to_string(version.platformId) + ";" + text;
}

void StartUp(App& app) {
    ui::Backend& ui = app.ui();
    if (ui.PreviousInstance()) ui.ExitProcess(0);

    app.state.OSType = GetOSType(app.ws().GetVersion());
    if (app.state.OSType == "WinNT3" || app.state.OSType == "Win32s") {
        const int answer = ui::MsgBox(ui, ui::TextOf(app.language, ui::Text::StartOldSystem),
                                      ui::mb::kYesNo | ui::mb::kIconQuestion, kProgramTitle);
        if (answer == ui::mb::kIdNo) ui.ExitProcess(0);
        ui::MsgBox(ui, ui::TextOf(app.language, ui::Text::StartPleaseReport), ui::mb::kOk, kProgramTitle);
    }
    app.log.Add("OSType:" + app.state.OSType);
    HideDebugMenuItem(app.lader());
    app.Rng.seed(static_cast<uint32_t>(std::lround(app.clock().SecondsSinceMidnight() * 1000.0)));
    CheckLayeredSupport(app.state, app.ws());
    app.frmCaret().LoadForm();
    MarkCaretHidden(app.state);
    // The measuring window's activation can rebuild the window table before
    // the settings load: executables must be readable by then, as a window
    // keeps the name its first rebuild found.
    app.state.ProcessApiMode = DetectProcessApi(app.ws());
    CheckScreenSize(app, "screen size check of ORVANE");
    LoadDefaultSettings(app);
    LoadSettings(app);
    if (app.settings.TopMost) SetTopmost(app.mover, app.form1().hWnd());
    InitVirtualScreen(app);
    if (app.state.activity.BusyDepth() == 0) ScanNewWindows(app);
    UpdateMascotGroups(app);
    app.ui().PumpMessages();
    ScreenMove(app, app.state.view.ViewPos.x, app.state.view.ViewPos.y);
    StartPageJournal(app);
    app.mapView().Redraw();
    ShowPageInTray(app.form1(), app.ui(), app.settings, app.state);
    app.ui().PumpMessages();
    // Start positions are for windows that open from now on.
    NoteWindowsOpenAtStart(app);
    app.ui().PumpMessages();
    StartupWriter::Startup(app.state).StartupDone = true;
    SyncHotkeys(app);
    app.form1().Timer1.SetTimerEnabled(true);
    StartCompanionServer(app);
}

// During start-up the icon window is shown (and so activated) before the
// process interface is chosen; a table built then would have no executable
// names. The start-up builds the first table itself.
void IconWindowActivated(App& app) {
    // The picture reads the icon window's keys. The rebuild below yields to
    // queued input before the activation would give the keyboard to anything,
    // and a key typed the moment the window came forward would be lost.
    app.form1().pctMain.SetFocus();
    if (app.state.startup.StartupDone && app.state.activity.BusyDepth() == 0) ScanNewWindows(app);
}

void ShutDownAndExit(App& app) {
    EndProc(app);
    app.ui().ExitProcess(0);
}

void EndProc(App& app) {
    // The exit may come in a table rebuild's yield: the table is whole all the
    // while, and shutdown moves by it at once.
    const RebuildSetAside rebuildSetAside(app.state);
    // Shutdown decides the view itself.
    DropDeferredScreenMove(app.state);
    NotePagesAtEnd(app);
    MnuReset(app);
    app.ui().PumpMessages();
    GatherWindows(app);
    app.ui().PumpMessages();
    if (app.settings.IconFix == 0) MnuSetFPos(app.settings, app.lader(), app.form1());
    if (app.state.map.FloatMap) MnuSetMPos(app.settings, app.lader(), app.form1());
    app.mapView().Show();
    if (!app.settings.MapSizeFixed()) MnuSetMSize(app.settings, app.lader());
    SaveSettings(app);
    if (app.settings.TrayIcon) RemoveTrayIcon(app.form1(), app.ui());
    app.ui().PumpMessages();
    if (app.settings.Mikire == 1)
        for (int i = 0; i < 16; ++i) RestoreMascotGroup(app, i);
    app.ui().PumpMessages();
    // What the program hid, it shows again however it ends.
    ShowHiddenWindows(app);
    ClosePageJournal(app);
}

}  // namespace orv

/*
 * Brings the icon window, the caret, the tray icon and the map into line with app.settings.
 * LoadSettings calls ReadSettingsFile and branches on its result: a missing file leads to the
 * defaults, a tray icon and a first save, a defaults result only to the default placement, and a
 * file that was read to the full pass in ApplyToWindows. The values must be in app.settings before
 * either apply step, as both take sizes, positions and the timer interval from there. Pictures in
 * the program's folder are optional.
 */
#include "shell/settings_apply.h"

#include "core/app.h"
#include "core/debug_log.h"
#include "map/lader.h"
#include "map/map_draw.h"
#include "map/map_window.h"
#include "settings/settings_io.h"
#include "tracking/snapshot.h"
#include "tracking/window_filters.h"
#include "ui/form1.h"
#include "ui/frm_caret.h"
#include "ui/tray_icon.h"
#include "vscreen/window_routines.h"

namespace orv {

namespace {

constexpr const char* kFormPicture = "form.ico";
constexpr const char* kTrayPicture = "tray.ico";
constexpr const char* kCaretPicture = "caret.bmp";

std::string PathOf(App& app, const char* name) {
    return app.files().JoinPath(app.files().ProgramFolder(), name);
}

// A picture from the program's folder; nothing changes when it is missing or
// not a picture.
bool LoadPictureFile(App& app, const char* name, Image& into) {
    Image picture;
    if (!app.ui().LoadPicture(PathOf(app, name), picture) || picture.Empty()) return false;
    into = std::move(picture);
    return true;
}

void SizeMapWindow(App& app) {
    Lader& map = app.lader();
    // Passes the map's present corner back in, so only the size changes.
    map.Move(map.Left(), map.Top(), app.settings.MapWidth, app.settings.MapHeight);
}

// Brings the program's windows into the state the loaded settings describe.
void ApplyToWindows(App& app) {
    const Settings& s = app.settings;
    Form1& form1 = app.form1();
    Lader& map = app.lader();
    // The steps below set the map's menu items and use its window handle, so the form is loaded
    // first.
    if (!map.IsLoaded()) map.LoadForm();

    // LoadSettings' loadFormPicture fills pctUra, so the file has to be read before this copy.
    form1.pctMain.Picture() = form1.pctUra.Picture();
    form1.pctMain.Refresh();
    Image trayIcon;
    if (LoadPictureFile(app, kTrayPicture, trayIcon)) form1.SetIcon(trayIcon);
    FrmCaret& caret = app.frmCaret();
    if (LoadPictureFile(app, kCaretPicture, caret.imgCaret.Picture())) caret.imgCaret.Refresh();

    if (s.IconFix != 0) {
        map.mnuIconFix.checked = true;
        map.mnuResFPos.enabled = false;
        map.mnuSetFPos.enabled = false;
    }
    SetOpacity(app, form1.hWnd(), s.Transparency);
    SetOpacity(app, map.hWnd(), s.Transparency);
    ApplySettingsMapColors(app);
    // Must come before the IconVis test: with AutoPos 0 and IconVis 0 the item is enabled here and
    // disabled again there.
    map.mnuFloatMap.enabled = s.AutoPos == 0;
    if (s.IconVis == 0) {
        form1.Hide();
        MoveMapTo(app, s.IconLeft, s.IconTop);
        map.mnuFloatMap.enabled = false;
        // Without the icon window and the tray icon nothing could bring a
        // hidden map back.
        if (s.TrayIcon == 0) map.mnuVis.enabled = false;
    }
    if (s.MapSizeFixed()) {
        map.mnuFixMap.checked = true;
        map.mnuSetMSize.enabled = false;
        map.mnuResMSize.enabled = false;
        SetThickFrame(app.mover, map.hWnd(), ThickFrame::Remove);
        if (app.state.map.MapVisible) ShowMap(app);
    } else {
        map.mnuFixMap.checked = false;
        map.mnuSetMSize.enabled = true;
        map.mnuResMSize.enabled = true;
        SetThickFrame(app.mover, map.hWnd(), ThickFrame::Add);
    }
    // Sized after the frame style is settled, so the saved width and height go to the window with
    // its final frame.
    SizeMapWindow(app);
    // Sets the period only; Form1Load turns the timer on as its last step.
    form1.Timer1.SetInterval(static_cast<uint32_t>(s.Interval));
    if (s.TrayIcon != 0) AddTrayIcon(app);
    map.InitLaderForm(s.MapButtons);
    PlaceMap(app);
}

// The built-in rule entries, and the windows as the defaults place them.
void ApplyDefaults(App& app) {
    LoadBuiltInExclusions(app.rules);
    const Settings& s = app.settings;
    Form1& form1 = app.form1();
    form1.Timer1.SetInterval(static_cast<uint32_t>(s.Interval));
    form1.Move(s.IconLeft, s.IconTop, form1.Width(), form1.Height());
    SizeMapWindow(app);
    PlaceMap(app);
    AddDebugLog(app, "GetExe:" + std::to_string(DetectProcessApi(app)));
}

}  // namespace

void LoadDefaultSettings(App& app) {
    // Comes first because ApplyDefaults reads app.settings as it stands and resets nothing there.
    SetDefaultSettings(app);
    ApplyDefaults(app);
}

void LoadSettings(App& app) {
    Form1& form1 = app.form1();
    const auto loadFormPicture = [&] {
        // Falls back in order: form.ico, then the icon Form1 already has, then the application's
        // icon.
        if (!LoadPictureFile(app, kFormPicture, form1.pctUra.Picture()))
            form1.pctUra.Picture() = form1.Icon().Empty() ? app.ui().ApplicationIcon() : form1.Icon();
    };
    switch (ReadSettingsFile(app, loadFormPicture)) {
        case SettingsFileRead::Missing:
            // A first start: the defaults, written at once.
            LoadDefaultSettings(app);
            AddTrayIcon(app);
            SaveSettings(app);
            return;
        case SettingsFileRead::Defaults:
            ApplyDefaults(app);
            return;
        case SettingsFileRead::Read:
            // ApplyToWindows has no move of Form1 itself, so the saved position is applied here,
            // keeping the window's size.
            form1.Move(app.settings.IconLeft, app.settings.IconTop, form1.Width(), form1.Height());
            ApplyToWindows(app);
            return;
    }
}

}  // namespace orv

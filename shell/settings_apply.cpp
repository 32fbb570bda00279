#include "shell/settings_apply.h"

#include <algorithm>

#include "core/app.h"
#include "core/debug_log.h"
#include "map/lader.h"
#include "map/map_draw.h"
#include "map/map_window.h"
#include "model/window_routines.h"
#include "shell/settings_file.h"
#include "shell/language_apply.h"
#include "settings/settings_text.h"
#include "tracking/snapshot.h"
#include "tracking/window_filters.h"
#include "ui/form1.h"
#include "ui/frm_caret.h"
#include "ui/tray_icon.h"
#include "vscreen/screen_metrics.h"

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

// The map is never smaller than this, pixels: its buttons and a picture.
constexpr int32_t kMapMinPixels = 64;

// One setting held to `low`..`high`, with a log line when it was not.
void HoldTo(App& app, int32_t& value, int32_t low, int32_t high, const char* key) {
    const int32_t held = std::clamp(value, low, std::max(low, high));
    if (held == value) return;
    std::vector<std::string> line;
    AddCorrection(line, key, value, held);
    app.log.Add(line.front());
    value = held;
}

// What the file says of the program's windows, brought to what this desktop
// can show: the map no larger than the desktop, its offset from the icon
// window no farther than the desktop is wide or high, the icon window where
// the poll tick would keep it. Twips, as the settings hold them.
void KeepWindowsOnDesktop(App& app) {
    Settings& s = app.settings;
    const TwipsScale p = app.state.metrics.TwipsPerPixel;
    const Rect d = DesktopRect(app.state.metrics);  // screen pixels
    const int32_t w = p.TwipsX(d.Width()), h = p.TwipsY(d.Height());
    HoldTo(app, s.MapWidth, p.TwipsX(kMapMinPixels), w, "MapWidth");
    HoldTo(app, s.MapHeight, p.TwipsY(kMapMinPixels), h, "MapHeight");
    HoldTo(app, s.MapLeft, -w, w, "MapLeft");
    HoldTo(app, s.MapTop, -h, h, "MapTop");
    HoldTo(app, s.IconLeft, p.TwipsX(d.left - kIconReach), p.TwipsX(d.right - kIconReach), "IconLeft");
    HoldTo(app, s.IconTop, p.TwipsY(d.top - kIconReach), p.TwipsY(d.bottom - kIconReach), "IconTop");
}

// A grid whose farthest page would leave the window system's coordinates
// (a large desktop, or a file from another machine) shrinks to the largest
// that fits; jump keys follow it.
void KeepGridInReach(App& app) {
    Settings& s = app.settings;
    const Size largest = LargestGrid(app.state.metrics);
    std::vector<std::string> lines;
    const auto hold = [&](int16_t& pages, int32_t most, const char* key) {
        if (pages <= most) return;
        lines.push_back("settings: " + std::string(key) + "=" + std::to_string(pages) +
                        " reaches beyond the screen coordinates on this desktop, " + std::to_string(most) + " used");
        pages = static_cast<int16_t>(most);
    };
    hold(s.hMulti, largest.w, "hMulti");
    hold(s.vMulti, largest.h, "vMulti");
    if (lines.empty()) return;
    ApplyLoadCorrections(s, lines);
    for (const std::string& line : lines) app.log.Add(line);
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
    if (!map.IsLoaded()) map.LoadForm();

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
    SetOpacity(app.ws(), app.state, form1.hWnd(), s.Transparency);
    SetOpacity(app.ws(), app.state, map.hWnd(), s.Transparency);
    ApplySettingsMapColors(app.lader(), app.ui(), app.settings, app.state);
    map.mnuFloatMap.enabled = s.AutoPos == 0;
    if (s.IconVis == 0) {
        form1.Hide();
        app.mapView().MoveTo(s.IconLeft, s.IconTop);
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
        if (app.state.map.MapVisible) app.mapView().Show();
    } else {
        map.mnuFixMap.checked = false;
        map.mnuSetMSize.enabled = true;
        map.mnuResMSize.enabled = true;
        SetThickFrame(app.mover, map.hWnd(), ThickFrame::Add);
    }
    SizeMapWindow(app);
    form1.Timer1.SetInterval(static_cast<uint32_t>(s.Interval));
    if (s.TrayIcon != 0) AddTrayIcon(app.form1(), app.ui(), app.settings, app.state);
    map.InitLaderForm(s.MapButtons);
    app.mapView().PlaceBesideAnchor();
}

// The built-in rule entries, and the windows as the defaults place them.
void ApplyDefaults(App& app) {
    LoadBuiltInExclusions(app.rules);
    const Settings& s = app.settings;
    Form1& form1 = app.form1();
    form1.Timer1.SetInterval(static_cast<uint32_t>(s.Interval));
    form1.Move(s.IconLeft, s.IconTop, form1.Width(), form1.Height());
    SizeMapWindow(app);
    app.mapView().PlaceBesideAnchor();
    app.state.ProcessApiMode = DetectProcessApi(app.ws());
    app.log.Add("GetExe:" + std::to_string(app.state.ProcessApiMode));
}

}  // namespace

void LoadDefaultSettings(App& app) {
    SetDefaultSettings(app.settings, app.state);
    ApplyDefaults(app);
}

namespace {

void ReadAndApplySettings(App& app) {
    Form1& form1 = app.form1();
    const auto loadFormPicture = [&] {
        if (!LoadPictureFile(app, kFormPicture, form1.pctUra.Picture()))
            form1.pctUra.Picture() = form1.Icon().Empty() ? app.ui().ApplicationIcon() : form1.Icon();
    };
    switch (ReadSettingsFile(app, loadFormPicture)) {
        case SettingsFileRead::Missing:
            // A first start: the defaults, written at once.
            LoadDefaultSettings(app);
            AddTrayIcon(app.form1(), app.ui(), app.settings, app.state);
            SaveSettings(app);
            return;
        case SettingsFileRead::Defaults:
            ApplyDefaults(app);
            return;
        case SettingsFileRead::Read:
            KeepGridInReach(app);
            KeepWindowsOnDesktop(app);
            form1.Move(app.settings.IconLeft, app.settings.IconTop, form1.Width(), form1.Height());
            ApplyToWindows(app);
            return;
    }
}

}  // namespace

void LoadSettings(App& app) {
    const ui::Language before = app.language;
    // The system's language until the file says otherwise, for what is said
    // while it is read.
    TakeLanguageSetting(app);
    ReadAndApplySettings(app);
    ApplyLanguageToWindows(app, before);
}

}  // namespace orv

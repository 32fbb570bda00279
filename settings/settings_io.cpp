#include "settings/settings_io.h"

#include "core/app.h"
#include "core/debug_log.h"
#include "core/form1.h"
#include "core/program.h"
#include "map/lader.h"
#include "map/map_draw.h"
#include "map/map_window.h"
#include "settings/settings_keys.h"
#include "settings/settings_number.h"
#include "settings/settings_text.h"
#include "tracking/snapshot.h"
#include "tracking/window_filters.h"
#include "ui/frm_caret.h"
#include "ui/tray_icon.h"
#include "vscreen/window_routines.h"

namespace orv {

namespace {

constexpr const char* kSettingsFile = "orvane.ini";
constexpr const char* kBackupFile = "orvane_ini.bak";
constexpr const char* kFormPicture = "form.ico";
constexpr const char* kTrayPicture = "tray.ico";
constexpr const char* kCaretPicture = "caret.bmp";

constexpr const char* kLoadFailedText = "設定のロードに失敗しました。初期設定を使用します。";
constexpr const char* kCannotOpenText = "設定ファイルが開けないため、設定を保存できません。";
constexpr const char* kSaveFailedText = "設定を保存中にエラーが発生しました。";
// Added to the load-failed text when the file stays where it is.
constexpr const char* kFileKeptText = "設定ファイルはそのまま残し、終了時にも上書きしません。";

std::string PathOf(App& app, const char* name) {
    return app.files().JoinPath(app.files().ProgramFolder(), name);
}

SettingsModel ModelOf(App& app) { return {app.settings, app.rules, app.state.PullUnits}; }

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
    map.Move(map.Left(), map.Top(), app.settings.MapWidth, app.settings.MapHeight);
}

void FirstStart(App& app) {
    LoadDefaultSettings(app);
    AddTrayIcon(app);
    SaveSettings(app);
}

// The program runs on the defaults and never saves over the user's file,
// which it could neither read nor move aside; the one message says so.
void KeepFileAndUseDefaults(App& app) {
    app.state.SettingsFileKept = true;
    ui::MsgBox(app.ui(), std::string(kLoadFailedText) + "\r\n" + kFileKeptText, ui::mb::kOk, kProgramTitle);
    LoadDefaultSettings(app);
}

// The file is moved aside as it was, so the user can recover it by hand. One
// rename does it, which works for a read-only file too, and replaces an
// older backup only when it succeeds.
void BrokenFile(App& app) {
    if (!app.files().RenameFile(PathOf(app, kSettingsFile), PathOf(app, kBackupFile))) {
        KeepFileAndUseDefaults(app);
        return;
    }
    ui::MsgBox(app.ui(), kLoadFailedText, ui::mb::kOk, kProgramTitle);
    LoadDefaultSettings(app);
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
    SetOpacity(app, form1.hWnd(), s.Transparency);
    SetOpacity(app, map.hWnd(), s.Transparency);
    ApplySettingsMapColors(app);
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
    SizeMapWindow(app);
    form1.Timer1.SetInterval(static_cast<uint32_t>(s.Interval));
    if (s.TrayIcon != 0) AddTrayIcon(app);
    map.InitLaderForm(s.MapButtons);
    PlaceMap(app);
}

}  // namespace

void LoadDefaultSettings(App& app) {
    RuntimeState& st = app.state;
    Settings& s = app.settings;
    st.PullUnits = SetTableDefaults(s, st.metrics.WorkArea.left, st.metrics.WorkArea.top);
    st.MoveUnit = 8;
    st.MapIconSize = static_cast<int16_t>(RoundHalfEven(st.metrics.ScreenSize.w * 0.015));
    LoadBuiltInExclusions(app.rules);

    Form1& form1 = app.form1();
    form1.Timer1.SetInterval(static_cast<uint32_t>(s.Interval));
    form1.Move(s.IconLeft, s.IconTop, form1.Width(), form1.Height());
    SizeMapWindow(app);
    PlaceMap(app);
    AddDebugLog(app, "GetExe:" + std::to_string(DetectProcessApi(app)));
}

void LoadSettings(App& app) {
    std::string ansi;
    const std::string path = PathOf(app, kSettingsFile);
    if (!app.files().ReadFile(path, ansi)) {
        // A file that is there but cannot be read (locked, no access) holds
        // the user's settings: never write the defaults over it.
        if (app.files().Exists(path)) KeepFileAndUseDefaults(app);
        else FirstStart(app);
        return;
    }
    Form1& form1 = app.form1();
    if (!LoadPictureFile(app, kFormPicture, form1.pctUra.Picture()))
        form1.pctUra.Picture() = form1.Icon().Empty() ? app.ui().ApplicationIcon() : form1.Icon();

    const ReadOptions options{app.state.map.LayeredSupported != 0};
    const ReadResult result = ReadSettingsText(app.ws().AnsiToUtf8(ansi), ModelOf(app), options);
    if (!result.ok) {
        BrokenFile(app);
        return;
    }
    form1.Move(app.settings.IconLeft, app.settings.IconTop, form1.Width(), form1.Height());
    ApplyToWindows(app);
}

void SaveSettings(App& app) {
    // The user was told at the start that this file stays as it is.
    if (app.state.SettingsFileKept) return;
    const std::string text = WriteSettingsText(app.settings, app.rules, app.state.PullUnits);
    // Written beside the old file and swapped in only when complete: a full
    // disk half-way leaves the old settings as they were.
    switch (app.files().SaveFile(PathOf(app, kSettingsFile), app.ws().Utf8ToAnsi(text))) {
        case SaveOutcome::Saved: return;
        case SaveOutcome::CannotOpen:
            ui::MsgBox(app.ui(), kCannotOpenText, ui::mb::kOk | ui::mb::kIconWarning, kProgramTitle);
            return;
        case SaveOutcome::WriteFailed:
            ui::MsgBox(app.ui(), kSaveFailedText, ui::mb::kOk | ui::mb::kIconWarning, kProgramTitle);
            return;
    }
}

}  // namespace orv

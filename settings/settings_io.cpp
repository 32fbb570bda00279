#include "settings/settings_io.h"

#include "core/app.h"
#include "core/program.h"
#include "settings/settings_keys.h"
#include "settings/settings_number.h"
#include "settings/settings_text.h"

namespace orv {

namespace {

constexpr const char* kSettingsFile = "orvane.ini";
constexpr const char* kBackupFile = "orvane_ini.bak";

constexpr const char* kLoadFailedText = "設定のロードに失敗しました。初期設定を使用します。";
constexpr const char* kCannotOpenText = "設定ファイルが開けないため、設定を保存できません。";
constexpr const char* kSaveFailedText = "設定を保存中にエラーが発生しました。";
// Added to the load-failed text when the file stays where it is.
constexpr const char* kFileKeptText = "設定ファイルはそのまま残し、終了時にも上書きしません。";

std::string PathOf(App& app, const char* name) {
    return app.files().JoinPath(app.files().ProgramFolder(), name);
}

SettingsModel ModelOf(App& app) { return {app.settings, app.rules, app.state.PullUnits}; }

// The program runs on the defaults and never saves over the user's file,
// which it could neither read nor move aside; the one message says so.
void KeepFileAndUseDefaults(App& app) {
    app.state.SettingsFileKept = true;
    ui::MsgBox(app.ui(), std::string(kLoadFailedText) + "\r\n" + kFileKeptText, ui::mb::kOk, kProgramTitle);
    SetDefaultSettings(app);
}

// The file is moved aside as it was, so the user can recover it by hand. One
// rename does it, which works for a read-only file too, and replaces an
// older backup only when it succeeds.
void MoveBrokenFileAside(App& app) {
    if (!app.files().RenameFile(PathOf(app, kSettingsFile), PathOf(app, kBackupFile))) {
        KeepFileAndUseDefaults(app);
        return;
    }
    ui::MsgBox(app.ui(), kLoadFailedText, ui::mb::kOk, kProgramTitle);
    SetDefaultSettings(app);
}

}  // namespace

void SetDefaultSettings(App& app) {
    RuntimeState& st = app.state;
    Settings& s = app.settings;
    st.PullUnits = SetTableDefaults(s, st.metrics.WorkArea.left, st.metrics.WorkArea.top);
    st.MoveUnit = 8;
    st.MapIconSize = static_cast<int16_t>(RoundHalfEven(st.metrics.ScreenSize.w * 0.015));
}

SettingsFileRead ReadSettingsFile(App& app, const std::function<void()>& beforeParse) {
    std::string ansi;
    const std::string path = PathOf(app, kSettingsFile);
    if (!app.files().ReadFile(path, ansi)) {
        // A file that is there but cannot be read (locked, no access) holds
        // the user's settings: never write the defaults over it.
        if (!app.files().Exists(path)) return SettingsFileRead::Missing;
        KeepFileAndUseDefaults(app);
        return SettingsFileRead::Defaults;
    }
    beforeParse();
    const ReadOptions options{app.state.map.LayeredSupported != 0};
    const ReadResult result = ReadSettingsText(app.ws().AnsiToUtf8(ansi), ModelOf(app), options);
    if (!result.ok) {
        MoveBrokenFileAside(app);
        return SettingsFileRead::Defaults;
    }
    return SettingsFileRead::Read;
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

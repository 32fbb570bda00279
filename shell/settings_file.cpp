#include "shell/settings_file.h"

#include "core/app.h"
#include "core/debug_log.h"
#include "core/program.h"
#include "core/texts.h"
#include "settings/settings_encoding.h"
#include "settings/settings_keys.h"
#include "settings/settings_number.h"
#include "settings/settings_text.h"

namespace orv {

namespace {

constexpr const char* kSettingsFile = "orvane.ini";
constexpr const char* kBackupFile = "orvane_ini.bak";

// Added to the load-failed text when the file stays where it is.
// A long list of rules is cut in the message; the file keeps them all.
constexpr size_t kRulesNamed = 10;

std::string PathOf(App& app, const char* name) {
    return app.files().JoinPath(app.files().ProgramFolder(), name);
}

SettingsModel ModelOf(App& app) { return {app.settings, app.rules, app.state.PullUnits}; }

// The program runs on the defaults and never saves over the user's file,
// which it could neither read nor move aside; the one message says so.
void KeepFileAndUseDefaults(App& app) {
    app.state.SettingsFileKept = true;
    ui::MsgBox(app.ui(), std::string(ui::TextOf(app.language, ui::Text::SettingsLoadFailed)) + "\r\n" + ui::TextOf(app.language, ui::Text::SettingsFileKept),
               ui::mb::kOk, kProgramTitle);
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
    ui::MsgBox(app.ui(), ui::TextOf(app.language, ui::Text::SettingsLoadFailed), ui::mb::kOk, kProgramTitle);
    SetDefaultSettings(app);
}

std::string EncodingNotice(ui::Language language, FileEncoding encoding, bool backedUp, bool lossless) {
    using ui::Text;
    std::string text = ui::FormatText(language, Text::SettingsEncodingWas, {EncodingName(encoding)}) +
                       ui::TextOf(language, backedUp ? Text::SettingsEncodingConverted : Text::SettingsEncodingKept);
    if (backedUp && !lossless) text += ui::TextOf(language, Text::SettingsEncodingLoss);
    return text;
}

std::string RulesNotice(ui::Language language, const std::vector<std::string>& rules) {
    std::string text = ui::TextOf(language, ui::Text::SettingsRulesNotLoaded);
    for (size_t i = 0; i < rules.size() && i < kRulesNamed; ++i) text += "\r\n" + rules[i];
    if (rules.size() > kRulesNamed)
        text += "\r\n" + ui::FormatText(language, ui::Text::SettingsRulesMore, {std::to_string(rules.size() - kRulesNamed)});
    return text;
}

std::string LinesNotice(ui::Language language, size_t lines) {
    return ui::FormatText(language, ui::Text::SettingsTooManyLines, {std::to_string(lines)});
}

// A file in another encoding is written back in the program's own; the
// user's file is kept first. Without that copy it is not written at all.
std::string TakeOverEncoding(App& app, FileEncoding encoding, const std::string& bytes, const std::string& text) {
    const bool backedUp = app.files().SaveFile(PathOf(app, kBackupFile), bytes) == SaveOutcome::Saved;
    app.log.Add(std::string("settings: read as ") + EncodingName(encoding) +
                         (backedUp ? ", kept as orvane_ini.bak" : ", no backup: the file is left as it is"));
    if (!backedUp) app.state.SettingsFileKept = true;
    // Characters the code page lacks come back as "?" in the file written.
    const bool lossless = app.ws().AnsiToUtf8(app.ws().Utf8ToAnsi(text)) == text;
    return EncodingNotice(app.language, encoding, backedUp, lossless);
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
    std::string bytes;
    const std::string path = PathOf(app, kSettingsFile);
    if (!app.files().ReadFile(path, bytes)) {
        // A file that is there but cannot be read (locked, no access) holds
        // the user's settings: never write the defaults over it.
        if (!app.files().Exists(path)) return SettingsFileRead::Missing;
        KeepFileAndUseDefaults(app);
        return SettingsFileRead::Defaults;
    }
    beforeParse();
    const ReadOptions options{app.state.map.LayeredSupported != 0};
    const DecodedFile decoded = DecodeSettingsBytes(bytes);
    const std::string text = decoded.encoding == FileEncoding::Ansi ? app.ws().AnsiToUtf8(bytes) : decoded.text;
    const ReadResult result = ReadSettingsText(text, ModelOf(app), options);
    if (!result.ok) {
        MoveBrokenFileAside(app);
        // Jump keys read before the broken line stay: held to the default grid.
        std::vector<std::string> corrections;
        ApplyLoadCorrections(app.settings, corrections);
        for (const std::string& line : corrections) app.log.Add(line);
        return SettingsFileRead::Defaults;
    }
    for (const std::string& line : result.corrections) app.log.Add(line);
    TakeLanguageSetting(app);
    // Everything the user should know of this file, in one message.
    std::vector<std::string> notices;
    if (decoded.encoding != FileEncoding::Ansi) notices.push_back(TakeOverEncoding(app, decoded.encoding, bytes, text));
    if (!result.rulesNotLoaded.empty()) notices.push_back(RulesNotice(app.language, result.rulesNotLoaded));
    if (result.linesNotKept > 0) notices.push_back(LinesNotice(app.language, result.linesNotKept));
    if (!notices.empty()) {
        std::string message;
        for (const std::string& n : notices) message += (message.empty() ? "" : "\r\n\r\n") + n;
        ui::MsgBox(app.ui(), message, ui::mb::kOk | ui::mb::kIconInformation, kProgramTitle);
    }
    // Written back at once in the program's encoding, so the next start
    // reads it as its own.
    if (decoded.encoding != FileEncoding::Ansi && !app.state.SettingsFileKept) SaveSettings(app);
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
            ui::MsgBox(app.ui(), ui::TextOf(app.language, ui::Text::SettingsCannotOpen), ui::mb::kOk | ui::mb::kIconWarning, kProgramTitle);
            return;
        case SaveOutcome::WriteFailed:
            ui::MsgBox(app.ui(), ui::TextOf(app.language, ui::Text::SettingsSaveFailed), ui::mb::kOk | ui::mb::kIconWarning, kProgramTitle);
            return;
    }
}

void TakeLanguageSetting(App& app) {
    const ui::LanguageChoice choice = ui::ChooseLanguage(app.settings.Language, app.ui().UserLanguage());
    if (choice.unknownSetting)
        app.log.Add("settings: Language=" + app.settings.Language + " is not a language of the program; the system's (" +
                             ui::LanguageCode(choice.language) + ") is used");
    app.language = choice.language;
}

}  // namespace orv

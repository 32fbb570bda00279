#include "ui/deb.h"

#include <algorithm>
#include <cstdio>

#include "core/app.h"
#include "core/debug_log.h"
#include "core/program.h"

namespace orv {

namespace {

// The designed client area and buttons, twips. Twips grow with the dots per
// inch, so the same numbers fit at 96 and at 144 DPI.
constexpr int32_t kClientWidth = 6735, kClientHeight = 4575;
constexpr int32_t kButtonHeight = 375;
constexpr int32_t kRefWidth = 1335, kSaveWidth = 1212;

}  // namespace

Deb::Deb(App& app) : ui::Form(app.ui(), "deb"), app_(app), texts_(app.language) {
    SetCaption("orvaneinternal");
    borderStyle = ui::BorderStyle::Sizable;
    Move(0, 0, 6750, 4605);
    txtDeb.multiLine = true;
    txtDeb.scrollBars = true;
    txtDeb.Move(0, 0, 6735, 4215);
    texts_.Caption(cmdRef, ui::Text::DebugRefresh);
    cmdRef.Move(0, 4200, kRefWidth, kButtonHeight);
    texts_.Caption(cmdSaveLog, ui::Text::DebugSave);
    cmdSaveLog.Move(5520, 4200, kSaveWidth, 372);
    cmdRef.Click = [this] { cmdRef_Click(); };
    cmdSaveLog.Click = [this] { cmdSaveLog_Click(); };
    Resize = [this] { Form_Resize(); };
    Load = [this] {
        // The outer size is the client area plus whatever frame and caption
        // the system draws: measured, not assumed, so nothing lies below the
        // visible part of the window.
        Move(Left(), Top(), kClientWidth + (Width() - ScaleWidth()), kClientHeight + (Height() - ScaleHeight()));
        Form_Resize();
    };
}

void Deb::Form_Resize() {
    const int32_t w = ScaleWidth(), h = ScaleHeight();
    if (w <= 0 || h <= 0) return;
    // Whole pixels, so a button's top and height cannot round past the
    // bottom of the client area between them.
    const TwipsScale tpp = app_.state.metrics.TwipsPerPixel;
    const auto whole = [](int32_t twips, int32_t unit) { return unit > 0 ? (twips + unit / 2) / unit * unit : twips; };
    const int32_t buttonHeight = whole(kButtonHeight, tpp.y), saveWidth = std::min(whole(kSaveWidth, tpp.x), w);
    const int32_t buttonTop = std::max(0, h - buttonHeight);
    txtDeb.Move(0, 0, w, buttonTop);
    cmdRef.Move(0, buttonTop, std::min(whole(kRefWidth, tpp.x), w), buttonHeight);
    cmdSaveLog.Move(w - saveWidth, buttonTop, saveWidth, buttonHeight);
}

void Deb::cmdRef_Click() { txtDeb.SetText(app_.state.DebugLogText); }

namespace {

// The lines of "debug.log" for the text shown in the debug window.
std::string DebugFileText(App& app, const std::string& shownText) {
    const LocalTime t = app.clock().Now();
    char date[32];
    std::snprintf(date, sizeof date, "%02d-%02d-%04d", t.month, t.day, t.year);
    std::string text = "Debug Infomation of ";
    text += kVersionText;
    text += " step " + std::to_string(kRevision) + "\r\n";
    text += "Saved in " + std::string(date) + " " + TimeOfDayText(app.clock()) + "\r\n";
    text += shownText + "\r\n";
    return text;
}

}  // namespace

void Deb::cmdSaveLog_Click() {
    // A failed save tells nobody: the log is a diagnostic aid, not user data.
    FileSystem& fs = app_.files();
    const std::string path = fs.JoinPath(fs.ProgramFolder(), "debug.log");
    fs.WriteFile(path, app_.ws().Utf8ToAnsi(DebugFileText(app_, txtDeb.Text())));
}

void ShowDebugWindow(App& app) {
    Deb& d = app.deb();
    d.Show();
    d.txtDeb.SetText(app.state.DebugLogText);
}

}  // namespace orv

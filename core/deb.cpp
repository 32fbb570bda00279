/*
 * Shows the in-memory log in a plain window and saves it to disk. The text box holds a copy taken
 * when the window is shown or refreshed, so entries logged afterwards appear only at the next
 * refresh. Saving writes what the box holds, not the live log.
 */
#include "core/deb.h"

#include <cstdio>

#include "core/app.h"
#include "core/debug_log.h"
#include "core/program.h"

namespace orv {

Deb::Deb(App& app) : ui::Form(app.ui(), "deb"), app_(app) {
    SetCaption("orvaneinternal");
    borderStyle = ui::BorderStyle::Sizable;
    Move(0, 0, 6750, 4605);
    txtDeb.multiLine = true;
    txtDeb.scrollBars = true;
    txtDeb.Move(0, 0, 6735, 4215);
    cmdRef.SetCaption("Refresh");
    cmdRef.Move(0, 4200, 1335, 375);
    cmdSaveLog.SetCaption("保存");
    cmdSaveLog.Move(5520, 4200, 1212, 372);
    cmdRef.Click = [this] { cmdRef_Click(); };
    cmdSaveLog.Click = [this] { cmdSaveLog_Click(); };
}

void Deb::cmdRef_Click() { txtDeb.SetText(app_.state.DebugLogText); }

// The month comes first in the date, so the 5th of March begins 03-05. The shown text is passed in
// rather than read from the state, so the file matches the text box even when the log has moved
// on.
std::string DebugFileText(App& app, const std::string& shownText) {
    const LocalTime t = app.clock().Now();
    char date[32];
    std::snprintf(date, sizeof date, "%02d-%02d-%04d", t.month, t.day, t.year);
    std::string text = "Debug Infomation of ";
    text += kVersionText;
    text += " step " + std::to_string(kRevision) + "\r\n";
    text += "Saved in " + std::string(date) + " " + TimeOfDayText(app) + "\r\n";
    text += shownText + "\r\n";
    return text;
}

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

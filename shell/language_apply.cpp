/*
 * Compares the language the windows last spoke with app.language and, if they differ, passes the
 * new one to the existing windows.
 */
#include "shell/language_apply.h"

#include "core/app.h"
#include "map/lader.h"
#include "shell/settings_file.h"
#include "ui/deb.h"
#include "ui/form1.h"
#include "ui/frm_color_dlg.h"
#include "ui/frm_config.h"
#include "ui/frm_wnd_ctl.h"
#include "ui/tray_icon.h"

namespace orv {

void ApplyLanguageToWindows(App& app, ui::Language before) {
    // A changed setting can still resolve to the same language, as when an unknown value falls
    // back to the system's.
    if (app.language == before) return;
    const ui::Language language = app.language;
    app.frmConfig().ApplyTexts(language);
    app.frmWndCtl().ApplyTexts(language);
    app.frmColorDlg().ApplyTexts(language);
    app.deb().ApplyTexts(language);
    app.lader().ApplyTexts(language);
    // The tip is made with the icon.
    if (app.form1().trayIconShown) AddTrayIcon(app.form1(), app.ui(), app.settings, app.state);
}

void LanguageSettingChanged(App& app) {
    const ui::Language before = app.language;
    // Overwrites app.language, so `before` must be taken first or no change would be seen.
    TakeLanguageSetting(app);
    ApplyLanguageToWindows(app, before);
}

}  // namespace orv

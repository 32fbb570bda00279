#include "ui/page_notice.h"

#include <algorithm>

#include "core/app.h"
#include "settings/page_names.h"
#include "ui/tray_icon.h"
#include "vscreen/screen_metrics.h"
#include "model/window_routines.h"

namespace orv {

namespace {

constexpr Color kNoticeBack = 0x303030;
constexpr Color kNoticeText = 0xFFFFFF;
// Form twips around the text, and the narrowest box.
constexpr int32_t kPaddingX = 360, kPaddingY = 150, kMinWidth = 2400;

}  // namespace

FrmPageNotice::FrmPageNotice(App& app) : ui::Form(app.ui(), "frmPageNotice"), app_(app) {
    SetCaption("Orvane page");
    borderStyle = ui::BorderStyle::FixedSingle;
    hasCaption = false;
    showInTaskbar = false;
    toolWindow = true;
    showNoActivate = true;
    neverActivates = true;
    Move(0, 0, kMinWidth, 600);
    lblName.centered = true;
    lblName.SetBackColor(kNoticeBack);
    lblName.SetForeColor(kNoticeText);
    tmrHide.SetInterval(kShownMs);
    tmrHide.Tick = [this] {
        tmrHide.SetTimerEnabled(false);
        Hide();
    };
}

void FrmPageNotice::ShowText(const std::string& text) {
    const Size dpi = Dpi();
    const Size textSize = app_.ui().LabelTextSize(text, dpi);  // twips at the form's dpi
    const int32_t width = std::max(kMinWidth, textSize.w + 2 * kPaddingX);
    const int32_t height = textSize.h + 2 * kPaddingY;
    lblName.SetCaption(text);
    lblName.Move(0, 0, width, height);
    // In the middle of the primary screen, whose corner is screen (0, 0).
    const ScreenMetrics& metrics = app_.state.metrics;
    const Size screen = PrimaryScreenSize(metrics);
    Move((metrics.TwipsPerPixel.TwipsX(screen.w) - ScreenTwipsX(width)) / 2,
         (metrics.TwipsPerPixel.TwipsY(screen.h) - ScreenTwipsY(height)) / 2, width, height);
    ShowNoActivate();
    SetTopmost(app_.mover, hWnd());
    // A second from the last change, however many came before.
    tmrHide.SetTimerEnabled(false);
    tmrHide.SetTimerEnabled(true);
}

void NoticePageChange(FrmPageNotice& notice, const Settings& settings, const RuntimeState& state) {
    const Point page = TrayPageOf(settings, state);
    // Followed with the notice off too, so switching it on does not name
    // the page the user is on already.
    const bool first = !notice.noticedPage.has_value();
    const bool changed = notice.noticedPage != page;
    notice.noticedPage = page;
    if (first || !changed || settings.PageNotice == 0) return;
    const std::string name = PageNameOf(settings, page.x, page.y);
    if (name.empty()) {
        notice.tmrHide.SetTimerEnabled(false);
        notice.Hide();
        return;
    }
    notice.ShowText(name);
}

}  // namespace orv

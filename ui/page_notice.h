#pragma once
#include <optional>
#include <string>

#include "platform/toolkit.h"

namespace orv {

class App;
struct Settings;
class RuntimeState;

// The page notice: a small topmost box in the middle of the primary screen
// that names the page just moved to, for a second. It never takes the
// keyboard, not even when clicked, so typing goes on where it was.
class FrmPageNotice : public ui::Form {
public:
    explicit FrmPageNotice(App& app);
    ui::Label lblName{*this, "lblName"};
    ui::Timer tmrHide{*this, "tmrHide"};

    // Shows `text` anew for kShownMs from now.
    void ShowText(const std::string& text);

    static constexpr uint32_t kShownMs = 1000;
    // The page (column, row from 0) in view at the last move; none before
    // the first, which is start-up's.
    std::optional<Point> noticedPage;

private:
    App& app_;
};

// The view moved: with the notice on and a page of another name in view,
// the notice names it (a page without a name shows none).
void NoticePageChange(FrmPageNotice& notice, const Settings& settings, const RuntimeState& state);

}  // namespace orv

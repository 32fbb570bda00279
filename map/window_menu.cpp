// The window menu of the map: what a right-click on a window's mark offers.
#include <cmath>

#include "core/app.h"
#include "core/program.h"
#include "core/scope_guards.h"
#include "core/texts.h"
#include "input/poll_tick.h"
#include "map/lader.h"
#include "map/map_transform.h"
#include "map/map_window.h"
#include "map/map_writer.h"
#include "model/window_routines.h"
#include "platform/rounding.h"
#include "rules/wnd_ctl_rows.h"
#include "tracking/snapshot.h"
#include "tracking/window_filters.h"
#include "tracking/window_table.h"
#include "vscreen/rule_enforcement.h"
#include "vscreen/screen_move.h"
#include "vscreen/stalk.h"

namespace orv {

namespace {

constexpr uint32_t kScClose = 0xF060;
constexpr int kTitleBytes = 24;  // wider titles are cut
// Leaves room for the three dots: a title 30 bytes wide becomes at most 21 bytes plus "...", which
// is kTitleBytes again.
constexpr int kTitleCut = 21;
constexpr int kHiddenTitleBytes = 14;
// Stands in for the class name of an entry in hidden_ once its window is shown again. The class
// comparison in RebuildHiddenWindowMenu then fails, and the entry is dropped the next time the
// menu opens.
constexpr const char* kRestored = "***";

}  // namespace

// Links the menu tree by pointers to this object's own members, so the object must stay where it
// is. The handlers look up the selected window when clicked instead of capturing it, so one wiring
// serves every opening of the menu.
void Lader::WireWindowMenu() {
    for (ui::MenuItem* sep : {&mnuHihun3A, &mnuHihun2F, &mnuHihun6F}) sep->separator = true;
    mnuFixWin.children = {&mnuFixCls, &mnuFixNam};
    mnuWPos.children = {&mnuPosCls, &mnuPosNam};
    mnuWndRoot.children = {&mnuCloseWnd, &mnuMinWnd,  &mnuHihun3A, &mnuFixWin, &mnuUnfixWin,
                           &mnuWPos,     &mnuTopMost, &mnuHide,    &mnuHihun2F, &mnuMoveTo};
    mnuShowHW.children = {&mnuHW0};
    mnuCtlWnd.children = {&mnuWndRoot, &mnuShowHW, &mnuHihun6F, &mnuRoot, &mnuCan};
    mnuHW0.enabled = false;
    mnuWndRoot.literalCaption = true;

    // The range is checked at the click because the table can be rebuilt after the index was set.
    // The pointer leads into WindowTable and must not be kept across a rebuild.
    const auto selected = [this]() -> const WindowEntry* {
        const int32_t i = app_.state.map.SelectedWindowIndex;
        return i >= 0 && i < app_.WindowCount ? &app_.WindowTable[static_cast<size_t>(i)] : nullptr;
    };
    mnuCloseWnd.Click = [this, selected] {
        if (const WindowEntry* e = selected()) app_.ws().PostSysCommand(e->Handle, kScClose);
        RepaintScreen(app_.mover);
        app_.mapView().Redraw();
    };
    mnuMinWnd.Click = [this, selected] {
        if (const WindowEntry* e = selected()) app_.ws().MinimizeWindow(e->Handle);
        app_.mapView().Redraw();
    };
    mnuTopMost.Click = [this, selected] {
        if (const WindowEntry* e = selected()) {
            // The flag of the last snapshot.
            if (e->Flags & FlagTopmost) ClearTopmost(app_.mover, e->Handle);
            else SetTopmost(app_.mover, e->Handle);
        }
        app_.mapView().Redraw();
    };
    mnuMoveTo.Click = [this, selected] {
        if (const WindowEntry* e = selected()) JumpToWindow(app_, e->Handle);
    };
    mnuHide.Click = [this] { HideSelected(); };
    mnuFixCls.Click = [this] { RegisterSelected(true, FixedClass, false); };
    mnuFixNam.Click = [this] { RegisterSelected(true, FixedName, true); };
    mnuPosCls.Click = [this] { RegisterSelected(false, PosClass, false); };
    mnuPosNam.Click = [this] { RegisterSelected(false, PosName, true); };
    mnuUnfixWin.Click = [this, selected] {
        const WindowEntry* e = selected();
        if (!e) return;
        // Keys are trimmed here as RegisterSelected trims them, so the lookup uses the same text
        // that was entered.
        auto& rows = app_.rules.ExclusionRules;
        // The class entry first; the title entry only when there is none.
        if (!DisableRule(rows[FixedClass], TrimApiString(e->ClassName))) DisableRule(rows[FixedName], TrimApiString(e->Title));
    };
}

// `row` and `byTitle` must agree: a class row goes with false, a name row with true, as the
// handlers above pass them. Only a full row is reported to the user; the other outcomes pass
// silently.
void Lader::RegisterSelected(bool exclusion, int row, bool byTitle) {
    const int32_t i = app_.state.map.SelectedWindowIndex;
    if (i < 0 || i >= app_.WindowCount) return;
    const WindowEntry& e = app_.WindowTable[static_cast<size_t>(i)];
    const std::string key = TrimApiString(byTitle ? e.Title : e.ClassName);
    RuleRegistration result;
    if (exclusion) {
        // A window that already counts as not movable gets no further exclusion entry.
        if (!IsMovableWindow(app_.windowFacts(), e)) return;
        result = RegisterRule(app_.rules.ExclusionRules[static_cast<size_t>(row)], key);
    } else {
        Rect r;
        ReadWindowRect(app_.mover, e.Handle, r);
        const Point origin = RuleOrigin(app_.settings, app_.state.view, app_.state.metrics);
        // The rule keeps the window's screen corner shifted by the origin: with r.left 100 and
        // origin.x 1920, at.x is 2020.
        const Point at{r.left + origin.x, r.top + origin.y};
        result = RegisterRule(app_.rules.PlacementRules[static_cast<size_t>(row)], key, &at);
    }
    if (result == RuleRegistration::RowFull)
        ui::MsgBox(app_.ui(), ui::TextOf(app_.language, exclusion ? ui::Text::MenuTooManyFixed : ui::Text::MenuTooManyPlaced), ui::mb::kOk | ui::mb::kIconWarning, kProgramTitle);
}

void Lader::HideSelected() {
    RuntimeState& st = app_.state;
    const int32_t i = st.map.SelectedWindowIndex;
    if (i < 0 || i >= app_.WindowCount) return;
    const WindowEntry& e = app_.WindowTable[static_cast<size_t>(i)];
    // Recorded before the window is hidden, so there is no moment when it is hidden but absent
    // from the list that can bring it back.
    hidden_.push_back({e.Handle, e.ClassName});
    HideWindow(app_.mover, e.Handle);
    // The rebuild below may renumber the table, and the old index would then name another window.
    // For the same reason `e` must not be used after it.
    MapWriter::Map(st).SelectedWindowIndex = -1;
    app_.ui().PumpMessages();
    app_.ui().PumpMessages();
    {
        // The menu is open with the map's busy level raised: the rebuild that
        // drops the hidden window runs between.
        const BusyLevelLent idle(st);
        ScanNewWindows(app_);
    }
    for (int n = 0; n < 3; ++n) app_.ui().PumpMessages();
    app_.mapView().Redraw();
    // Named at once, so a kill from now on still shows it again.
    Report(app_.events.WindowsMoved);
}

// Makes the list of hidden windows afresh for each opening of the menu. Items and entries of
// hidden_ are created in the same order, so item k belongs to hidden_[k].
void Lader::RebuildHiddenWindowMenu() {
    WindowSystem& ws = app_.ws();
    std::vector<HiddenWindow> kept;
    // A handle alone proves little, since the system may reuse it. An entry stays only while its
    // window still has the recorded class; one marked kRestored fails this test too.
    for (const HiddenWindow& h : hidden_)
        if (TrimApiString(ws.GetClassName(h.handle)) == h.className) kept.push_back(h);
    hidden_ = kept;
    hiddenItems_.clear();
    // The children are raw pointers to the items just destroyed, so they must be reset before
    // anything reads the menu.
    mnuShowHW.children = {&mnuHW0};
    for (size_t k = 0; k < hidden_.size(); ++k) {
        std::string title = TrimApiString(ws.GetWindowText(hidden_[k].handle));
        if (AnsiWidth(ws, title) > kHiddenTitleBytes) title = AnsiLeft(ws, title, kHiddenTitleBytes);
        auto item = std::make_unique<ui::MenuItem>("mnuHW" + std::to_string(k + 1), title);
        item->literalCaption = true;
        // Captures the index, not a reference: HideSelected may append to hidden_ and move its
        // elements, but the positions of the earlier ones stay the same.
        item->Click = [this, k] {
            if (k >= hidden_.size()) return;
            hidden_[k].className = kRestored;
            ShowAndActivate(app_.mover, hidden_[k].handle);
        };
        // The pointer stays good after the move below, which hands over ownership without moving
        // the item itself.
        mnuShowHW.children.push_back(item.get());
        hiddenItems_.push_back(std::move(item));
    }
    mnuHW0.visible = hidden_.empty();
}

// Right button released over the map (map units).
void Lader::OpenWindowMenu(int32_t x, int32_t y) {
    RuntimeState& st = app_.state;
    WindowSystem& ws = app_.ws();
    // Held until the function returns, so the menu and the chosen handler both run with the level
    // raised. HideSelected has to lend it back for its rebuild.
    const BusyScope busy(st);
    const MapTransform t = CurrentMapTransform(app_.lader(), app_.settings, app_.state);
    // The hit test works in screen pixels, so the click is converted from map units once, before
    // the loop.
    const MapPointF s = t.MapToScreen({x, y});
    const Point at{RoundToInt(s.x), RoundToInt(s.y)};
    int32_t found = -1;
    // The first hit in table order wins where marks overlap, and the loop ends there.
    for (int32_t i = 0; i < app_.WindowCount && found < 0; ++i) {
        const WindowEntry& e = app_.WindowTable[static_cast<size_t>(i)];
        if (!IsShownForeignWindow(app_.windowFacts(), e) || e.Handle == 0) continue;
        Rect r;
        ReadWindowRect(app_.mover, e.Handle, r);
        if (HitTestWindow(t, r, at, app_.settings.WindowFrames, st.MapIconSize)) found = i;
    }
    mnuRoot.visible = true;
    if (found >= 0) {
        const WindowEntry& e = app_.WindowTable[static_cast<size_t>(found)];
        // Must be set before the menu opens, as the handlers find their window through this index.
        MapWriter::Map(st).SelectedWindowIndex = found;
        mnuWndRoot.visible = true;
        const std::string title = AnsiWidth(ws, e.Title) > kTitleBytes ? AnsiLeft(ws, e.Title, kTitleCut) + "..." : e.Title;
        mnuWndRoot.caption_ = "\"" + title + "\"";
        const bool movable = IsMovableWindow(app_.windowFacts(), e);
        mnuFixWin.visible = movable;
        mnuUnfixWin.visible = !movable;
        PrepareSendToPage(e, movable);
    } else {
        mnuWndRoot.visible = false;
    }
    // Needed even when no window was hit, because the list of hidden windows is offered either
    // way.
    RebuildHiddenWindowMenu();
    {
        const PollPause paused(app_.iconWindow(), app_.state.SleepMode);
        ui::MenuItem* chosen = app_.ui().PopupMenu(*this, mnuCtlWnd, {x, y}, nullptr);
        // Run here, inside the pause and before the selection is cleared below; afterwards the
        // handler would find no window.
        if (chosen && chosen->enabled && chosen->Click) chosen->Click();
    }
    if (found >= 0) MapWriter::Map(st).SelectedWindowIndex = -1;
}

}  // namespace orv

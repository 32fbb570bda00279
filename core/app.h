#pragma once
#include <memory>
#include <random>
#include <vector>

#include "core/app_events.h"
#include "core/command_table.h"
#include "core/debug_log.h"
#include "core/own_windows.h"
#include "core/views.h"
#include "core/window_facts.h"
#include "model/hidden_windows.h"
#include "model/journal_state.h"
#include "model/language.h"
#include "model/mascot_group.h"
#include "model/page_history.h"
#include "model/rule_lists.h"
#include "model/rule_match_cache.h"
#include "model/runtime_state.h"
#include "model/settings.h"
#include "model/window_entry.h"
#include "model/window_mover.h"
#include "platform/platform.h"

namespace orv {

class TickWriter;
class JournalWriter;
class Form1;
class Lader;
class FrmCaret;
class FrmPageNotice;
class Deb;
class FrmWndCtl;
class FrmConfig;
class FrmColorDlg;
class CompanionServer;

// The whole program: settings, rule lists, window table, runtime values and
// the program's windows, over one platform. Tests build a fresh App over a
// fresh sim world; the Win32 entry point builds one over the real system.
class App {
public:
    explicit App(Platform platform);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    Platform platform;
    WindowSystem& ws() { return platform.ws; }
    ui::Backend& ui() { return platform.ui; }
    Clock& clock() { return platform.clock; }
    FileSystem& files() { return platform.files; }

    Settings settings;
    // The language every window, menu and message speaks now; set from the
    // Language setting (TakeLanguageSetting).
    Language language = Language::Japanese;
    FixedWindowRules rules;
    WindowList WindowTable;
    int32_t WindowCount = 0;
    // Raised by every rebuild of WindowTable, so that what was worked out from
    // the table can tell it is out of date.
    uint32_t WindowTableGeneration = 0;
    WindowTableView TableView() const { return {WindowTable, WindowCount}; }
    RuleMatchCache ruleMatches;
    AppEvents events;
    // Every action the user can ask for; the shell registers the handlers.
    CommandTable commands;
    PageHistory pageHistory;
    // Answers the console companion; none where the platform has no link.
    std::unique_ptr<CompanionServer> companion;
    OpenAtStart openAtStart;
    RuntimeState state;
    // What the debug window shows (state.DebugLogText).
    DebugLog log{state.DebugLogText, platform.clock};
    // The farthest the view may go, each way from 0 (virtual-screen pixels):
    // set with the pages by InitVirtualScreen, shown by the map's scroll bars.
    Size ViewRange{32767, 32767};
    // Moves the windows, the program's and others'; keeps the moves still pending.
    WindowMover mover{platform.ws, platform.clock, state.view.ViewPos, state.metrics.DesktopOrigin, state.metrics.ScreenSize,
                      state.metrics.Monitors};
    // The poll tick's own values, written by it alone (input/tick_writer.h),
    // and the journal keeper's (shell/journal_writer.h); read by anyone.
    const TickState& tick = tick_;
    const JournalState& journal = journal_;
    MascotGroups Mascots;
    // Hidden through the map's window menu, in the order hidden.
    std::vector<HiddenWindow> HiddenWindows;
    // Seeded from the time of day at start (distribution draws random pages).
    std::mt19937 Rng;

    // The program's windows. All exist from construction on (CreateForms);
    // these only hand them out, so asking never creates a window.
    Form1& form1() { return *form1_; }
    Lader& lader() { return *lader_; }
    FrmCaret& frmCaret() { return *frmCaret_; }
    Deb& deb() { return *deb_; }
    FrmWndCtl& frmWndCtl() { return *frmWndCtl_; }
    FrmConfig& frmConfig() { return *frmConfig_; }
    FrmColorDlg& frmColorDlg() { return *frmColorDlg_; }
    FrmPageNotice& frmPageNotice() { return *frmPageNotice_; }
    bool HasLader() const { return static_cast<bool>(lader_); }
    bool HasDeb() const { return static_cast<bool>(deb_); }
    // The program's windows as the logic may use them (bound in CreateForms).
    MapView& mapView() { return *mapView_; }
    IconWindowView& iconWindow() { return *iconWindow_; }
    CaretView& caretView() { return *caretView_; }
    DebugView& debugView() { return *debugView_; }
    // Which windows are the program's own (named in CreateForms).
    const OwnWindows& ownWindows() const { return ownWindows_; }
    // What the window filters judge a window by.
    WindowFacts windowFacts() { return {ownWindows_, platform.ws, mover, rules, state.metrics}; }

private:
    friend class TickWriter;
    friend class JournalWriter;
    TickState tick_;
    JournalState journal_;

    // The one place where the program's windows are made, in start-up order,
    // and their events wired (shell/forms.cpp).
    void CreateForms();
    // Closes every native window while its form is still whole, last made first.
    void ReleaseForms();
    // The forms in the order CreateForms made them.
    std::vector<ui::Form*> forms_;
    OwnWindows ownWindows_;

    std::unique_ptr<Form1> form1_;
    std::unique_ptr<Lader> lader_;
    std::unique_ptr<FrmCaret> frmCaret_;
    std::unique_ptr<Deb> deb_;
    std::unique_ptr<FrmWndCtl> frmWndCtl_;
    std::unique_ptr<FrmConfig> frmConfig_;
    std::unique_ptr<FrmColorDlg> frmColorDlg_;
    std::unique_ptr<FrmPageNotice> frmPageNotice_;
    std::unique_ptr<MapView> mapView_;
    std::unique_ptr<IconWindowView> iconWindow_;
    std::unique_ptr<CaretView> caretView_;
    std::unique_ptr<DebugView> debugView_;
};

}  // namespace orv

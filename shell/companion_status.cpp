/*
 * Describes the program's pages, monitors and windows as JSON for a companion, and starts the
 * server that hands this out. The status text is built from the live state whenever the server
 * calls the host's status callback; the shorter watch text tells the view and the command behind
 * it. A form timer drives the server by calling its Turn, so the server has to exist before that
 * timer is enabled.
 */
#include "shell/companion_status.h"

#include "commands/companion_server.h"
#include "commands/json.h"
#include "core/app.h"
#include "map/send_to_page.h"
#include "model/window_routines.h"
#include "settings/page_names.h"
#include "tracking/window_filters.h"
#include "ui/form1.h"
#include "vscreen/monitor_pages.h"
#include "vscreen/screen_metrics.h"

namespace orv {

namespace {

// Milliseconds between two turns of the server.
constexpr uint32_t kCompanionTurnMs = 20;

// Four edges in the order left, top, right, bottom, not a width and height.
std::string RectJson(const Rect& r) { return JsonNumbers({r.left, r.top, r.right, r.bottom}); }

// The page in view from `view` (virtual pixels), counted from 1.
std::string PageJson(const RuntimeState& st, Point view) {
    // Whole pages before the view are counted by integer division: with pages 1920 wide, a view at
    // x = 3840 gives column 2, told as 3. A page size of zero gives page 1 instead of a division
    // by zero.
    const Size page = st.metrics.ScreenSize;
    const int32_t column = page.w > 0 ? view.x / page.w : 0;
    const int32_t row = page.h > 0 ? view.y / page.h : 0;
    return JsonNumbers({column + 1, row + 1});
}
std::string ViewPageJson(const RuntimeState& st) { return PageJson(st, st.view.ViewPos); }

// Each monitor as the system numbers it, whether it is held, and where each
// has its own pages, the page it shows.
std::string MonitorJson(App& app, const std::vector<MonitorInfo>& monitors, size_t i) {
    const RuntimeState& st = app.state;
    const MonitorInfo& m = monitors[i];
    // The index i finds the monitor in the lists; the held setting is asked by this number
    // instead.
    const int number = MonitorNumber(monitors, i);
    std::string json = "{\"area\":" + RectJson(m.area) + ",\"work\":" + RectJson(m.work) +
                       ",\"primary\":" + (m.primary ? "true" : "false") + ",\"number\":" + std::to_string(number) +
                       ",\"held\":" + (app.settings.MonitorHeld(number) ? "true" : "false");
    // The view list may be shorter than the monitor list, hence the bound. The acting monitor's
    // page is taken from ViewPos, the others' from their stored views. Without own pages the key
    // "page" is left out.
    if (OwnPagesPerMonitor(app.settings, st) && i < st.view.MonitorViews.size())
        json += ",\"page\":" + PageJson(st, i == st.view.ActingMonitor ? st.view.ViewPos : st.view.MonitorViews[i]);
    return json + "}";
}

std::string WindowJson(App& app, const WindowEntry& entry) {
    Rect r;
    ReadWindowRect(app.mover, entry.Handle, r);  // screen pixels, a pending move's target
    // Where each monitor has its own pages, the page of its monitor's grid.
    const PageCell cell = PageOfWindow(OwnCoordinatesOf(app.settings, app.state, r), r);
    // A window stays put for either of two reasons: it is not movable at all, or it is on a held
    // monitor.
    const bool stays = !IsMovableWindow(app.windowFacts(), entry) || OnHeldMonitor(app.settings, MonitorsOf(app.state.metrics), r);
    return "{\"handle\":" + std::to_string(static_cast<uint64_t>(entry.Handle)) + ",\"title\":" + JsonString(entry.Title) +
           ",\"class\":" + JsonString(entry.ClassName) + ",\"process\":" + JsonString(entry.ExeName) +
           ",\"page\":" + JsonNumbers({cell.col + 1, cell.row + 1}) + ",\"rect\":" + RectJson(r) +
           ",\"stays\":" + (stays ? "true" : "false") + "}";
}

// One name per page of the grid, row by row; "" for a page without one.
std::string PageNamesJson(const Settings& s) {
    std::string json = "[";
    // The name of a page is at row * hMulti + column, both from 0: in a grid 3 wide, column 2 of
    // row 1 is entry 5.
    for (int32_t row = 0; row < s.vMulti; ++row)
        for (int32_t column = 0; column < s.hMulti; ++column)
            json += (row == 0 && column == 0 ? "" : ",") + JsonString(PageNameOf(s, column, row));
    return json + "]";
}

}  // namespace

namespace {

// The companion's "status": one JSON object (UTF-8) of the grid, the page
// and view, the monitors and the managed windows.
std::string CompanionStatusJson(App& app) {
    const RuntimeState& st = app.state;
    std::string json = "{\"grid\":" + JsonNumbers({app.settings.hMulti, app.settings.vMulti}) +
                       ",\"page\":" + ViewPageJson(st) + ",\"view\":" + JsonNumbers({st.view.ViewPos.x, st.view.ViewPos.y}) +
                       ",\"names\":" + PageNamesJson(app.settings) + ",\"monitors\":[";
    // One list serves the whole loop, so that indexes and monitor numbers refer to the same
    // monitors.
    const std::vector<MonitorInfo> monitors = MonitorsOf(st.metrics);
    for (size_t i = 0; i < monitors.size(); ++i) json += (i == 0 ? "" : ",") + MonitorJson(app, monitors, i);
    bool first = true;
    json += "],\"windows\":[";
    first = true;
    for (const WindowEntry& entry : app.TableView()) {
        if (!first) json += ',';
        first = false;
        json += WindowJson(app, entry);
    }
    return json + "]}";
}

}  // namespace

std::string CompanionWatchJson(App& app) {
    const RuntimeState& st = app.state;
    // With no command running, the cause is "other" and the command name is empty; otherwise the
    // first running entry gives both.
    const auto& running = app.commands.RunningNow();
    const std::string cause = running.empty() ? "other" : std::string(SourceName(running.front().source));
    const std::string command = running.empty() ? "" : running.front().name;
    return "{\"page\":" + ViewPageJson(st) + ",\"view\":" + JsonNumbers({st.view.ViewPos.x, st.view.ViewPos.y}) +
           ",\"cause\":" + JsonString(cause) + ",\"command\":" + JsonString(command) + "}";
}

void StartCompanionServer(App& app) {
    // Without a link app.companion stays unset and the timer is not started here; the view's move
    // handler tests the pointer before it broadcasts.
    if (app.platform.companion == nullptr) return;
    CompanionServer::Host host;
    // The callbacks hold a reference to the app and read its state when called, not as it is now.
    host.status = [&app] { return CompanionStatusJson(app); };
    host.idle = [&app] { return app.state.activity.BusyDepth() == 0; };
    // Settled means that the mover has no move still pending, which is separate from the busy
    // depth that idle looks at.
    host.settled = [&app] { return app.mover.PendingMoves.empty(); };
    host.now = [&app] { return app.clock().TickCount(); };
    app.companion = std::make_unique<CompanionServer>(*app.platform.companion, app.commands, std::move(host));
    ui::Timer& turn = app.form1().tmrCompanion;
    turn.SetInterval(kCompanionTurnMs);
    // The tick uses the server without a null test, which holds because the server was made above.
    turn.Tick = [&app] { app.companion->Turn(); };
    turn.SetTimerEnabled(true);
}

}  // namespace orv

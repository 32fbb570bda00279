/*
 * Sends a window to another page of the grid and builds the menu that offers the pages.
 * PrepareSendToPage finds the window's current page and has Rebuild make one item per page. A
 * chosen item runs the "send" command with the page and window. SendWindowToPage reads the
 * window's rectangle, shifts it by whole pages, then redraws the map and reports the move.
 */
#include "map/send_to_page.h"

#include "core/app.h"
#include "core/debug_log.h"
#include "map/lader.h"
#include "map/map_window.h"
#include "model/window_entry.h"
#include "model/window_routines.h"
#include "platform/rounding.h"
#include "settings/page_names.h"
#include "vscreen/screen_metrics.h"

namespace orv {

namespace {

// Cells count from 0 but are logged from 1: column 0, row 2 reads (1,3).
std::string CellText(PageCell cell) { return "(" + std::to_string(cell.col + 1) + "," + std::to_string(cell.row + 1) + ")"; }

}  // namespace

PageCell PageOfWindow(const Coordinates& coords, const Rect& screen) {
    const Point cell = coords.PageOf(screen);
    return {cell.x, cell.y};
}

// Only the difference in pages counts, so the offset within the page is kept: with pages 1920
// wide, a left edge of 100 on column 0 becomes 3940 on column 2.
Point PlaceOnPage(const Coordinates& coords, const Rect& screen, PageCell to) {
    const PageCell from = PageOfWindow(coords, screen);
    return {screen.left + (to.col - from.col) * coords.page.w, screen.top + (to.row - from.row) * coords.page.h};
}

bool SendWindowToPage(App& app, WindowHandle window, PageCell to) {
    const RuntimeState& st = app.state;
    Rect r;
    if (!ReadWindowRect(app.mover, window, r)) {
        app.log.Add("sendtopage:" + std::to_string(static_cast<int32_t>(window)) + " gone");
        return false;
    }
    const Coordinates coords = CoordinatesOf(st);
    const PageCell from = PageOfWindow(coords, r);
    const Point at = PlaceOnPage(coords, r, to);
    app.log.Add("sendtopage:" + std::to_string(static_cast<int32_t>(window)) + " " + CellText(from) + " -> " +
                         CellText(to));
    // Already on that page: this counts as success, with no move, redraw or event.
    if (at.x == r.left && at.y == r.top) return true;
    MoveWindowTo(app.mover, window, at.x, at.y, Redraw::Yes);
    app.mapView().Redraw();
    Report(app.events.WindowsMoved);
    return true;
}

std::string SendToPageMenu::ItemName(int32_t cols, PageCell cell) {
    // Row by row, so the number is unique within one grid: with 3 columns, row 1 and column 2 give
    // 5.
    return "mnuSendPage" + std::to_string(cell.row * cols + cell.col);
}

void SendToPageMenu::Rebuild(CommandTable& commands, const Settings& settings, int32_t cols, int32_t rows, PageCell current, WindowHandle window) {
    // The root holds plain pointers to items owned here, so both lists are emptied together;
    // otherwise the root would keep pointers to destroyed items.
    items_.clear();
    root.children.clear();
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t col = 0; col < cols; ++col) {
            const PageCell cell{col, row};
            auto item = std::make_unique<ui::MenuItem>(ItemName(cols, cell), PageTitle(settings, cell.col, cell.row));
            const bool here = cell == current;
            item->checked = here;
            item->enabled = !here;
            // Window and cell are copied into the handler, but the command table is held by
            // reference and must outlive the items.
            item->Click = [&commands, window, cell] {
                CommandArgs args;
                args.x = cell.col + 1;  // pages as the user counts them
                args.y = cell.row + 1;
                args.window = window;
                commands.Run("send", args, CommandSource::Map);
            };
            root.children.push_back(item.get());
            items_.push_back(std::move(item));
        }
    }
}

// The window menu keeps a pointer to the submenu's root, so later rebuilds change only the
// children and need no new wiring.
void Lader::WireSendToPage() { mnuWndRoot.children.push_back(&sendToPage_.root); }

void Lader::PrepareSendToPage(const WindowEntry& entry, bool movable) {
    // A window that stays put when the pages change would be lost on another page.
    sendToPage_.root.visible = movable;
    // The hidden submenu keeps its earlier items until the next movable window rebuilds them.
    if (!movable) return;
    Rect r;
    ReadWindowRect(app_.mover, entry.Handle, r);
    const RuntimeState& st = app_.state;
    sendToPage_.Rebuild(app_.commands, app_.settings, app_.settings.hMulti, app_.settings.vMulti,
                        PageOfWindow(CoordinatesOf(st), r), entry.Handle);
}

}  // namespace orv

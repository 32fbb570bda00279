#pragma once
// "Send to page" in the map's window menu: sends a window to another page at
// the same place within it, while the view stays where it is.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/coordinates.h"
#include "platform/geometry.h"
#include "platform/toolkit.h"
#include "platform/window_system.h"

namespace orv {

class App;
class CommandTable;
struct Settings;

// A page of the grid: column and row counted from 0 (page (i, j) of the
// virtual screen). A window lying off the grid has a page off it too.
struct PageCell {
    int32_t col = 0;
    int32_t row = 0;
    friend bool operator==(const PageCell&, const PageCell&) = default;
};

// The page a window at `screen` (screen pixels) lies on: the one that holds its centre.
PageCell PageOfWindow(const Coordinates& coords, const Rect& screen);
// The screen-pixel top-left that puts a window now at `screen` at the same
// place within page `to` (one or more whole pages away).
Point PlaceOnPage(const Coordinates& coords, const Rect& screen, PageCell to);

// Moves the window to the same place within page `to`, as every move of
// another program's window is made (queued, never waited for), redraws the
// map and has the journal written. False when the window has gone.
bool SendWindowToPage(App& app, WindowHandle window, PageCell to);

// The submenu and its items, one per page of the grid, row by row.
class SendToPageMenu {
public:
    // Worded by the map (Lader::ApplyTexts).
    ui::MenuItem root{"mnuSendPage"};
    // Items for a cols x rows grid; the page `current` is checked and
    // disabled. Choosing an item sends `window` there.
    void Rebuild(CommandTable& commands, const Settings& settings, int32_t cols, int32_t rows, PageCell current, WindowHandle window);
    // The item of a page, named "mnuSendPage" followed by row x cols + col.
    static std::string ItemName(int32_t cols, PageCell cell);

private:
    std::vector<std::unique_ptr<ui::MenuItem>> items_;
};

}  // namespace orv

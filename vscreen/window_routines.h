#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/geometry.h"
#include "platform/window_system.h"

namespace orv {

class App;

enum class Redraw { No, Yes };
enum class ThickFrame { Remove, Add };

// The small window operations every part uses. Results are not checked: a
// window that has gone makes the call fail and the next table rebuild drops
// it. Redraw::No moves or sizes without redrawing (SWP_NOREDRAW).
//
// None of them waits for another program: the changes to its windows are
// queued to their owner (SWP_ASYNCWINDOWPOS, ShowWindowAsync, a style write
// beside the program's thread), and the place a window is going to is kept
// until it is seen there, so that every later reader starts from there
// (ReadWindowRect). The program's own windows are changed directly.

// x, y in screen pixels.
void MoveWindowTo(App& app, WindowHandle window, int32_t x, int32_t y, Redraw redraw);
// x, y in virtual-screen pixels.
void MoveWindowToVirtual(App& app, WindowHandle window, int32_t x, int32_t y, Redraw redraw);
void ResizeWindow(App& app, WindowHandle window, int32_t width, int32_t height, Redraw redraw);
// The same operation as ResizeWindow; the map's show and hide animation uses it.
void SizeWindow(App& app, WindowHandle window, int32_t width, int32_t height, Redraw redraw);
void HideWindow(App& app, WindowHandle window);
void ShowAndActivate(App& app, WindowHandle window);
void ShowNoActivate(App& app, WindowHandle window);
void SetTopmost(App& app, WindowHandle window);
void ClearTopmost(App& app, WindowHandle window);
// Clears or sets WS_THICKFRAME. No frame-change notification is sent.
void SetThickFrame(App& app, WindowHandle window, ThickFrame frame);
void ForceForeground(App& app, WindowHandle window);
// Repaints the whole physical screen, frames included. Every window of every
// program repaints and the call waits for each: a page move uses MoveBatch.
void RepaintScreen(App& app);

// The rectangle of a window in screen pixels: for a window whose queued
// moves are not applied yet, the one they will give it. False (and a zero
// rectangle) when the window has gone.
bool ReadWindowRect(App& app, WindowHandle window, Rect& rect);
// A window of the program's own thread: one of its own windows, changed directly.
bool IsOwnThreadWindow(App& app, WindowHandle window);

// Many windows of the window table moved at once (a page move, gathering,
// distributing). A window that ends on the physical screen is moved with
// redrawing, so it paints itself, frame included, as it lands; one that ends
// off the screen is moved without, and what it uncovers (the desktop, and
// windows beneath it that stay) is repainted once by RepaintUncovered.
// Nothing else repaints and nothing waits for the painting.
class MoveBatch {
public:
    explicit MoveBatch(App& app);
    // Window table entry `index`, just read at `from` with ReadWindowRect,
    // to (x, y); screen pixels.
    void Move(int index, const Rect& from, int32_t x, int32_t y);
    // Entry `index` is moved by other code (a mascot group): it does not stay.
    void MovedElsewhere(int index);
    void RepaintUncovered();

private:
    App& app_;
    Rect screen_;
    uint32_t ownProcess_;
    std::vector<bool> moved_;                 // by table index
    std::vector<std::pair<int, Rect>> left_;  // table index, the part of the screen it left
};

}  // namespace orv

#pragma once
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "model/window_entry.h"
#include "model/window_mover.h"
#include "platform/clock.h"
#include "platform/coordinates.h"
#include "platform/geometry.h"
#include "platform/visible_frame.h"
#include "platform/window_system.h"

namespace orv {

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
//
// Another program's window at a parked place (IsParkedPlace) is never moved,
// and no move takes one beyond the reach: such a move is not made.

// x, y in screen pixels.
void MoveWindowTo(WindowMover& mover, WindowHandle window, int32_t x, int32_t y, Redraw redraw);
// x, y in virtual-screen pixels.
void MoveWindowToVirtual(WindowMover& mover, WindowHandle window, int32_t x, int32_t y, Redraw redraw);
void ResizeWindow(WindowMover& mover, WindowHandle window, int32_t width, int32_t height, Redraw redraw);
// The same operation as ResizeWindow; the map's show and hide animation uses it.
void SizeWindow(WindowMover& mover, WindowHandle window, int32_t width, int32_t height, Redraw redraw);
void HideWindow(WindowMover& mover, WindowHandle window);
void ShowAndActivate(WindowMover& mover, WindowHandle window);
void ShowNoActivate(WindowMover& mover, WindowHandle window);
void SetTopmost(WindowMover& mover, WindowHandle window);
void ClearTopmost(WindowMover& mover, WindowHandle window);
// Clears or sets WS_THICKFRAME. No frame-change notification is sent.
void SetThickFrame(WindowMover& mover, WindowHandle window, ThickFrame frame);
void ForceForeground(WindowMover& mover, WindowHandle window);
// Repaints the whole desktop (every monitor), frames included. Every window of every
// program repaints and the call waits for each: a page move uses MoveBatch.
void RepaintScreen(WindowMover& mover);

// The rectangle of a window in screen pixels: for a window whose queued
// moves are not applied yet, the one they will give it. False (and a zero
// rectangle) when the window has gone.
bool ReadWindowRect(WindowMover& mover, WindowHandle window, Rect& rect);
// Where a window whose moves are still queued is going (screen pixels), from
// what the program planned, without asking the system. False for a window
// with none.
bool PendingDestination(const WindowMover& mover, WindowHandle window, Rect& rect);
// The visible frame of a window (platform/visible_frame.h) where it is going,
// and the borders its rectangle holds beyond it. False when it has gone.
bool ReadVisibleFrame(WindowMover& mover, WindowHandle window, Rect& frame, FrameBorders& borders);

// Windows back on the desktop at the DPI they left it at get the size they
// left with again; one back at another DPI (its monitor changed) keeps its own.
void RestoreSizesAfterReturn(WindowMover& mover);
// A window of the program's own thread: one of its own windows, changed directly.
bool IsOwnThreadWindow(WindowMover& mover, WindowHandle window);

// A move the user sees: a window that comes into the desktop or leaves it.
// `from` and `to` (the new top-left) in screen pixels.
bool IsSeenMove(const Rect& desktop, const Rect& from, Point to);

// Many windows of the window table moved at once (a page move, gathering,
// distributing). A window that ends on the physical screen is moved with
// redrawing, so it paints itself, frame included, as it lands; one that ends
// off the screen is moved without, and what it uncovers (the desktop, and
// windows beneath it that stay) is repainted once by RepaintUncovered.
// Nothing else repaints and nothing waits for the painting.
class MoveBatch {
public:
    MoveBatch(WindowMover& mover, WindowTableView table);
    // Window table entry `index`, just read at `from` with ReadWindowRect,
    // to (x, y); screen pixels. False when the move was not made (a parked
    // window, a place beyond the reach, a window gone).
    bool Move(int index, const Rect& from, int32_t x, int32_t y);
    // Entry `index` is moved by other code (a mascot group): it does not stay.
    void MovedElsewhere(int index);
    // What the windows moved so far uncovered, where the system has taken
    // them away already; the rest is left to RepaintUncovered. Their moves
    // are queued: repainted earlier, the desktop under a window still there
    // would stay as it was once the window went.
    void RepaintUncoveredSoFar();
    void RepaintUncovered();

private:
    using LeftArea = std::pair<int, Rect>;  // table index, the part of the screen it left
    void Repaint(const std::vector<LeftArea>& areas);

    WindowMover& mover_;
    WindowTableView table_;
    Rect screen_;  // the desktop, screen pixels
    uint32_t ownProcess_;
    bool keepsSizesAway_;  // WindowMover::SizesAway
    std::vector<bool> moved_;                 // by table index
    std::vector<LeftArea> left_;              // not repainted yet
};

}  // namespace orv

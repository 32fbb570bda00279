#pragma once
// What the modules below the shell report upward. They say what happened;
// the shell (shell/forms.cpp) decides what it means and sets each handler
// once, when the program's windows are made.
#include <functional>

#include "platform/geometry.h"

namespace orv {

struct AppEvents {
    // A screen move, a gather or a distribution moved other programs' windows.
    std::function<void()> WindowsMoved;
    // A screen move was asked for (before it checks whether it may run).
    std::function<void()> ScreenMoveAsked;
    // A screen move chose the view it goes to, or the pages were set up with
    // a view (virtual-screen pixels). Told before the windows move: whatever
    // follows it and asks for a move of its own (the map's scroll bars) is
    // then dropped, as that move is running.
    std::function<void(Point)> ViewChosen;
    // The farthest the view may go changed (App::ViewRange).
    std::function<void(Size)> ViewRangeSet;
    // A screen move has moved every window and stored the new view.
    std::function<void()> ViewMoved;
    // A jump to a window or to the initial view wants the map in sight.
    std::function<void()> MapWanted;
    // A rebuild of the window table found the taskbar's group popup newly open.
    std::function<void()> TaskGroupPopupAppeared;
    // A rebuild of the window table has ended.
    std::function<void()> TableRebuilt;
    // The poll tick found the program idle, before its own steps.
    std::function<void()> IdleTick;
    // The poll tick found another program's window newly in the foreground.
    std::function<void()> ForeignWindowActivated;
    // Windows were found that do not move when moved (an elevated program's).
    std::function<void()> ImmovableFound;
    // The user asked the program to end (its menu's exit).
    std::function<void()> ExitAsked;
};

// Tells the shell what happened; nothing when no one listens.
template <class... Args>
void Report(const std::function<void(Args...)>& event, Args... args) {
    if (event) event(args...);
}

}  // namespace orv

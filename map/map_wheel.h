#pragma once
// The mouse wheel over the map: each notch moves the view one page up or
// down, with Shift left or right.
#include <cstdint>

namespace orv {

class App;

// The view position one page from `pos` towards `direction` (-1 or +1) on an
// axis whose pages are `page` long: the next page boundary that way, so a view
// left off the page grid (by a Pull step) lands on it again. Held within
// 0 ... `max`. Virtual-screen pixels.
int32_t WheelPageTarget(int32_t pos, int32_t page, int32_t max, int direction);

class MapWheel {
public:
    // delta: the system's units, 120 a notch, positive away from the user
    // (up, or with Shift left); shift: the toolkit's shift bits.
    void Turn(App& app, int delta, int shift);

private:
    // What a fine-grained wheel has turned short of a notch, in the
    // direction it last turned, per axis: a half notch up then a half notch
    // with Shift are two half notches, not one whole.
    int pendingVertical_ = 0;
    int pendingHorizontal_ = 0;
};

}  // namespace orv

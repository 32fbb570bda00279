#pragma once
#include <optional>

#include "platform/geometry.h"

namespace orv {

// Where the view was before the last page move, for "back" (virtual pixels).
// Noted at every page move, whatever made it, so going back twice returns.
class PageHistory {
public:
    // The view is at `view` now (start-up, or after a move).
    void Seen(Point view) { seen_ = view; }
    // A page move ended at `view`.
    void Moved(Point view) {
        if (seen_ && *seen_ != view) back_ = seen_;
        seen_ = view;
    }
    std::optional<Point> Back() const { return back_; }

private:
    std::optional<Point> seen_;
    std::optional<Point> back_;
};

}  // namespace orv

#pragma once
// The activity levels set by hand, for tests that start where an operation
// still running (or one that never ended) leaves them. The program itself
// raises them only through the scope objects of core/scope_guards.h.
#include <cstdint>

#include "core/app.h"

namespace orv {

struct ActivityAccess {
    static void SetBusyDepth(Activity& a, int16_t v) { a.BusyDepth_ = v; }
    static void SetScanActive(Activity& a, int16_t v) { a.ScanActive_ = v; }
    static void SetScreenMoveActive(Activity& a, int16_t v) { a.ScreenMoveActive_ = v; }
    static void Raise(Activity& a) { ++a.BusyDepth_; }
    static void Lower(Activity& a) { a.Lower(); }
};

inline void SetBusyDepth(Activity& a, int16_t v) { ActivityAccess::SetBusyDepth(a, v); }
inline void SetScanActive(Activity& a, int16_t v) { ActivityAccess::SetScanActive(a, v); }
inline void SetScreenMoveActive(Activity& a, int16_t v) { ActivityAccess::SetScreenMoveActive(a, v); }

// One busy level up, or down (never below 0), without a scope: for a level
// raised in one event and lowered in a later one.
inline void EnterBusy(App& app) { ActivityAccess::Raise(app.state.activity); }
inline void LeaveBusy(App& app) { ActivityAccess::Lower(app.state.activity); }

}  // namespace orv

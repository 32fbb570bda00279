#pragma once
// Scope objects for the busy level and the activity flags, so that no return
// path can leave one raised.
#include <cstdint>

#include "model/runtime_state.h"

namespace orv {

// The longest any loop waits, pumping messages, for another operation of the
// program to end (milliseconds). A level or flag still raised after that is
// one left by an operation that will not end, and waiting on would freeze
// the program.
inline constexpr uint32_t kOperationWaitLimitMs = 2000;

// Raises BusyDepth for its scope (never below 0 when lowered).
class BusyScope {
public:
    explicit BusyScope(RuntimeState& state) : state_(state) { ++state_.activity.BusyDepth_; }
    ~BusyScope() { state_.activity.Lower(); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    RuntimeState& state_;
};

// Gives one busy level back for its scope and takes it again at the end: for
// work that must run as if idle while the caller's level is raised (a menu
// command that rebuilds the table).
class BusyLevelLent {
public:
    explicit BusyLevelLent(RuntimeState& state) : state_(state) { state_.activity.Lower(); }
    ~BusyLevelLent() { ++state_.activity.BusyDepth_; }
    BusyLevelLent(const BusyLevelLent&) = delete;
    BusyLevelLent& operator=(const BusyLevelLent&) = delete;

private:
    RuntimeState& state_;
};

// Sets a flag (a drag, a hold) for its scope.
template <class Flag>
class FlagScope {
public:
    explicit FlagScope(Flag& flag) : flag_(flag) { flag_ = 1; }
    ~FlagScope() { flag_ = 0; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    Flag& flag_;
};

// ScreenMoveActive for the scope of a ScreenMove.
class ScreenMoveScope {
public:
    explicit ScreenMoveScope(RuntimeState& state) : state_(state) { state_.activity.ScreenMoveActive_ = 1; }
    ~ScreenMoveScope() { state_.activity.ScreenMoveActive_ = 0; }
    ScreenMoveScope(const ScreenMoveScope&) = delete;
    ScreenMoveScope& operator=(const ScreenMoveScope&) = delete;

private:
    RuntimeState& state_;
};

// A table rebuild: ScanActive and one busy level for its scope. A rebuild
// started while this one is suspended in a yield may take both over (it
// clears ScanActive and gives the level back); this one then lowers nothing
// at its end, so the levels of others stay as they are.
class ScanScope {
public:
    explicit ScanScope(RuntimeState& state) : state_(state) {
        state_.activity.ScanActive_ = 1;
        ++state_.activity.BusyDepth_;
    }
    ~ScanScope() {
        if (state_.activity.ScanActive_ != 1) return;
        state_.activity.ScanActive_ = 0;
        state_.activity.Lower();
    }
    // A rebuild left half-way (abandoned in a yield) still holds its flag and
    // level: they are given back once, so repeated calls cannot eat the levels
    // of whoever else is busy.
    static void ReleaseAbandoned(RuntimeState& state) {
        if (state.activity.ScanActive_ != 1) return;
        state.activity.Lower();
        state.activity.ScanActive_ = 0;
    }
    ScanScope(const ScanScope&) = delete;
    ScanScope& operator=(const ScanScope&) = delete;

private:
    RuntimeState& state_;
};

// Busy with more than a table rebuild. A page move asked for during a rebuild
// alone is kept and made when it ends (see ScreenMove); during anything else
// it would cut across that operation.
inline bool BusyBeyondRebuild(const Activity& activity) {
    return activity.BusyDepth() > (activity.ScanActive() == 1 ? 1 : 0);
}

// Shutdown that comes in one of a rebuild's yields: the rebuild is set aside
// for its scope (ScanActive down, put back at the end), so the moves of
// shutdown are made now, over the last whole table, not held back until a
// rebuild that the exit never lets end. (A move held back already is dropped
// by the shutdown: DropDeferredScreenMove.)
class RebuildSetAside {
public:
    explicit RebuildSetAside(RuntimeState& state) : state_(state), saved_(state.activity.ScanActive_) {
        state_.activity.ScanActive_ = 0;
    }
    ~RebuildSetAside() { state_.activity.ScanActive_ = saved_; }
    RebuildSetAside(const RebuildSetAside&) = delete;
    RebuildSetAside& operator=(const RebuildSetAside&) = delete;

private:
    RuntimeState& state_;
    int16_t saved_;
};

// Sets BusyDepth to 0 for its scope and puts back the value it found.
class BusyDepthCleared {
public:
    explicit BusyDepthCleared(RuntimeState& state) : state_(state), saved_(state.activity.BusyDepth_) { state_.activity.BusyDepth_ = 0; }
    ~BusyDepthCleared() { state_.activity.BusyDepth_ = saved_; }
    BusyDepthCleared(const BusyDepthCleared&) = delete;
    BusyDepthCleared& operator=(const BusyDepthCleared&) = delete;

private:
    RuntimeState& state_;
    int16_t saved_;
};

}  // namespace orv

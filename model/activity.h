#pragma once
// What the program is in the middle of. Raised and lowered only by the scope
// objects of core/scope_guards.h, so that no return path leaves one raised;
// everyone else only reads them.
#include <cstdint>

namespace orv {

class BusyScope;
class BusyLevelLent;
class ScanScope;
class ScreenMoveScope;
class RebuildSetAside;
class BusyDepthCleared;
struct ActivityAccess;  // tests/support: sets a level the way a stuck operation leaves it

class Activity {
public:
    int16_t BusyDepth() const { return BusyDepth_; }
    int16_t ScanActive() const { return ScanActive_; }
    int16_t ScreenMoveActive() const { return ScreenMoveActive_; }

private:
    friend class BusyScope;
    friend class BusyLevelLent;
    friend class ScanScope;
    friend class ScreenMoveScope;
    friend class RebuildSetAside;
    friend class BusyDepthCleared;
    friend struct ActivityAccess;

    // One busy level less, never below 0.
    void Lower() {
        if (--BusyDepth_ < 0) BusyDepth_ = 0;
    }

    int16_t BusyDepth_ = 0;         // never below 0; 0 = idle
    int16_t ScanActive_ = 0;        // a table rebuild runs
    int16_t ScreenMoveActive_ = 0;  // a ScreenMove runs
};

}  // namespace orv

#pragma once
// What the program is in the middle of. Raised and lowered by the scope
// objects of core/scope_guards.h, so that no return path leaves one raised;
// everyone else only reads them.
#include <cstdint>

namespace orv {

struct Activity {
    int16_t BusyDepth = 0;         // never below 0; 0 = idle
    int16_t ScanActive = 0;        // a table rebuild runs
    int16_t ScreenMoveActive = 0;  // a ScreenMove runs
};

}  // namespace orv

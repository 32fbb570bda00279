/*
 * Counts a guardian start and calls the hook last, when GuardianRunning already answers true.
 */
#include "platform/sim/sim_processes.h"

namespace orv::sim {

bool SimProcesses::StartGuardian() {
    ++guardianStartAttempts;
    if (failGuardianStart) return false;
    ++guardianStarts;
    guardianEnded = false;
    if (onGuardianStart) onGuardianStart();
    return true;
}

}  // namespace orv::sim

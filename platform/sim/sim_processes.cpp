#include "platform/sim/sim_processes.h"

namespace orv::sim {

bool SimProcesses::StartGuardian() {
    if (failGuardianStart) return false;
    ++guardianStarts;
    if (onGuardianStart) onGuardianStart();
    return true;
}

}  // namespace orv::sim

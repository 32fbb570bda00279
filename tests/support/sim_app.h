#pragma once
// A fresh App over a fresh simulated world, for scenario tests.

#include <memory>
#include <string>

#include "core/app.h"
#include "platform/sim/sim_toolkit.h"

namespace orv::test {

struct SimApp {
    sim::SimPlatform sim;
    std::unique_ptr<App> app = std::make_unique<App>(sim.platform());

    sim::SimWorld& world() { return sim.world; }
    // Runs the program's start-up; false when it ended the process.
    bool Start();
    // Text of a file of the program's folder ("" when absent).
    std::string FileText(const std::string& name);
};

}  // namespace orv::test

/*
 * Turns a simulated process exit into a return value and reads files as text.
 */
#include "tests/support/sim_app.h"

#include "ui/form1.h"

namespace orv::test {

bool SimApp::Start() {
    try {
        app->form1().LoadForm();
    } catch (const sim::SimExit&) {
        return false;
    }
    return true;
}

std::string SimApp::FileText(const std::string& name) {
    std::string bytes;
    sim.files.ReadFile(sim.files.PathOf(name), bytes);
    return bytes;
}

}  // namespace orv::test

#pragma once
// A program run over a sim world that outlives it: start, change pages, end
// it as a kill does (no shutdown), and start again over the same windows.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/guardian.h"
#include "core/page_journal.h"
#include "platform/sim/sim_processes.h"
#include "tests/settings/settings_fixture.h"
#include "tests/support/sim_app.h"

namespace orv::test {

inline constexpr Size kWindowSize{240, 160};

struct JournalRun {
    SimApp s;
    sim::SimWorld& world = s.world();

    App& app() { return *s.app; }

    // Helper windows of one process, at screen positions (pixels).
    std::vector<WindowHandle> Open(const std::vector<Point>& at, uint32_t processId = 1500,
                                   const std::string& exe = "helper.exe") {
        std::vector<WindowHandle> made;
        for (const Point p : at)
            made.push_back(world.AddAppWindow("Helper", "helper " + std::to_string(made.size()),
                                              {p.x, p.y, p.x + kWindowSize.w, p.y + kWindowSize.h}, processId, exe));
        return made;
    }

    // Relative screen mode from the settings file, for every start.
    void UseRelativeMode() {
        std::string ini = DefaultFileText();
        ini.replace(ini.find("VDispMode=0"), 11, "VDispMode=1");
        s.sim.files.WriteFile(s.sim.files.PathOf("orvane.ini"), ini);
    }

    // One setting of the settings file for every later start; the file is
    // the default one where there is none yet.
    void UseSetting(const std::string& key, const std::string& value) {
        const std::string path = s.sim.files.PathOf("orvane.ini");
        std::string ini;
        if (!s.sim.files.ReadFile(path, ini)) ini = DefaultFileText();
        const size_t at = ini.find("\n" + key + "=") + 1;
        ini.replace(at, ini.find('\r', at) - at, key + "=" + value);
        s.sim.files.WriteFile(path, ini);
    }

    // The process ends at once: nothing of the shutdown runs. The windows stay
    // where the program left them; the next run is a new process.
    void Kill() {
        s.app.reset();
        s.app = std::make_unique<App>(s.sim.platform());
        ++s.sim.processes.processId;
    }

    // The guardian of the run that just ended (or of the process `id`); its
    // pauses move the world's clock and are seen by `onGuardianPause`.
    int Guardian() { return GuardianOf(s.sim.processes.processId - 1); }
    int GuardianOf(uint32_t id) {
        sim::SimWatchedProcess program(id, &world.nowMs);
        // What the dead program handed it in memory.
        program.shared = s.sim.processes.sharedJournal;
        program.onPause = [this] {
            if (onGuardianPause) onGuardianPause();
        };
        const int brought = RescueWindows(s.sim.ws, s.sim.files, s.sim.clock, program);
        guardianPausedMs = program.pausedMs;
        return brought;
    }
    std::function<void()> onGuardianPause;
    uint32_t guardianPausedMs = 0;

    std::vector<Point> Positions(const std::vector<WindowHandle>& windows) {
        std::vector<Point> at;
        for (const WindowHandle h : windows) {
            Rect r;
            s.sim.ws.GetWindowRect(h, r);
            at.push_back({r.left, r.top});
        }
        return at;
    }

    std::string JournalText() { return s.FileText(kJournalFileName); }
    // The journal's entry for a window (an empty one when it has none).
    JournalWindow EntryOf(const Journal& j, WindowHandle h) {
        for (const JournalWindow& w : j.windows)
            if (w.handle == h) return w;
        return {};
    }
    Journal OnDisk() {
        Journal j;
        if (!ReadJournal(JournalText(), j)) j.ownerProcessId = 0xDEAD;
        return j;
    }
};

// The same point seen `dx` pixels further right.
inline std::vector<Point> Shifted(const std::vector<Point>& at, int32_t dx) {
    std::vector<Point> out;
    for (const Point p : at) out.push_back({p.x + dx, p.y});
    return out;
}

}  // namespace orv::test

#pragma once
// A running program over the sim, for the poll tick and the input steps:
// two other programs' windows, the pointer in the middle of the screen, the
// timer at the settings' interval.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "core/app.h"
#include "input/hotkeys.h"
#include "map/lader.h"
#include "tests/support/sim_app.h"
#include "ui/form1.h"
#include "vscreen/view_writer.h"

namespace orv {
inline void PrintTo(const Point& p, std::ostream* out) { *out << "(" << p.x << ", " << p.y << ")"; }
inline void PrintTo(const Size& z, std::ostream* out) { *out << z.w << " x " << z.h; }
inline void PrintTo(const Rect& r, std::ostream* out) {
    *out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}
}  // namespace orv

namespace orv::test {

class TickFixture : public ::testing::Test {
protected:
    SimApp s;
    App& app = *s.app;
    sim::SimWorld& world = s.world();
    RuntimeState& st = app.state;
    WindowHandle notepad = 0;
    WindowHandle editor = 0;

    // Start-up as the program runs it, then what the settings file would
    // apply: the timer interval and the icon window.
    // `configure` stands in for the settings file.
    void Boot(const std::function<void(Settings&)>& configure = {}) {
        notepad = world.AddAppWindow("Notepad", "memo", {100, 100, 500, 400}, 2000, "notepad.exe");
        editor = world.AddAppWindow("Editor", "text", {200, 150, 700, 500}, 3000, "editor.exe");
        ASSERT_TRUE(s.Start());
        if (configure) configure(app.settings);
        ApplyInterval();
        if (app.settings.IconVis) app.form1().Show();
        world.cursor = {512, 384};
        // The work area of the sim's screen (taskbar 40 pixels at the bottom), twips.
        const TwipsScale tpp = st.metrics.TwipsPerPixel;
        ViewWriter::Metrics(st).WorkArea = {world.workArea.left * tpp.x, world.workArea.top * tpp.y, world.workArea.Width() * tpp.x,
                       world.workArea.Height() * tpp.y};
    }
    void ApplyInterval() { app.form1().Timer1.SetInterval(static_cast<uint32_t>(app.settings.Interval)); }
    // Boots, puts notepad in front and lets the warm-up pass, so the next tick works.
    void BootRunning(const std::function<void(Settings&)>& configure = {}) {
        Boot(configure);
        world.SetForeground(notepad);
        Ticks(6);
        ClearLog();
    }

    void Ticks(int n = 1) { s.sim.ui.Advance(static_cast<uint32_t>(app.settings.Interval) * static_cast<uint32_t>(n)); }
    void ClearLog() { st.DebugLogText.clear(); }
    size_t LogCount(const std::string& text) const {
        size_t n = 0;
        for (size_t at = st.DebugLogText.find(text); at != std::string::npos; at = st.DebugLogText.find(text, at + 1)) ++n;
        return n;
    }
    static std::string Activated(WindowHandle h, const std::string& className) {
        return "activated:" + std::to_string(static_cast<int32_t>(h)) + "/" + className + "\r\n";
    }
    // Another program holds every combination of the program's keys: the
    // system refuses them all, and the keys go through the icon window,
    // which takes the keyboard while their modifiers are held.
    void RefuseEveryHotkey() {
        auto& refused = s.sim.ui.hotkeysHeldElsewhere;
        refused.clear();
        for (const HotkeyChord& chord : HotkeyChords(app.settings)) refused.push_back({chord.modifiers, chord.keyCode});
        SyncHotkeys(app);
    }
    void HoldKeys(std::initializer_list<int> keys, bool down = true) {
        for (int vk : keys) world.SetKey(vk, down);
    }
};

}  // namespace orv::test

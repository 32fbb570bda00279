#pragma once
// A running program over the sim with rule lists to fill, for the rule tests.

#include <stdexcept>
#include <string>

#include "model/rule_lists.h"
#include "tests/input/tick_fixture.h"
#include "vscreen/view_writer.h"

namespace orv::test {

class RulesFixture : public TickFixture {
protected:
    // The view on the top-left page unless a test says otherwise, so that
    // virtual and screen positions are the same.
    void SetUp() override {
        BootRunning();
        ViewWriter::View(st).ViewPos = {0, 0};
    }

    const WindowEntry& EntryOf(WindowHandle h) {
        for (int i = 0; i < app.WindowCount; ++i)
            if (app.WindowTable[static_cast<size_t>(i)].Handle == h) return app.WindowTable[static_cast<size_t>(i)];
        throw std::runtime_error("not in the window table");
    }

    // Puts an entry at the end of a placement row.
    void AddRule(PlacementRow row, const std::string& text, int32_t x, int32_t y, bool enabled = true) {
        RuleRow& r = app.rules.PlacementRules[static_cast<size_t>(row)];
        r[static_cast<size_t>(RowLength(r))] = RuleEntry{text, enabled ? kTrue16 : kFalse16, x, y};
    }
    // A window that opens now: it comes to the front, so the next tick sees
    // it as new (and that tick's rules act on it).
    WindowHandle OpenWindow(const std::string& className, const std::string& title, Rect rect) {
        const WindowHandle h = world.AddAppWindow(className, title, rect, 4000, "new.exe");
        world.SetForeground(h);
        return h;
    }
    Rect RectOf(WindowHandle h) { return world.Get(h).rect; }
    Point TopLeft(WindowHandle h) { return {RectOf(h).left, RectOf(h).top}; }
    size_t MovesOf(WindowHandle h) { return world.MovesOf(h).size(); }
    size_t ResizesOf(WindowHandle h) {
        size_t n = 0;
        for (const sim::SimCall& c : world.CallsOf(sim::SimCall::Kind::SetWindowPos))
            if (c.window == h && !(c.flags & ws::kSwpNoSize)) ++n;
        return n;
    }
    // The user (or the program itself) moves a window.
    void Drag(WindowHandle h, int32_t x, int32_t y) {
        Rect& r = world.Get(h).rect;
        r = r.Offset(x - r.left, y - r.top);
    }
};

}  // namespace orv::test

// The system's passing windows (popup menus, tooltips, shadows, drop-down
// lists, drag images) belong to no page: a page move leaves them, an
// activation of one is not followed, and the journal never names them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app.h"
#include "core/page_journal.h"
#include "tests/support/sim_app.h"
#include "tracking/window_filters.h"
#include "vscreen/screen_move.h"

namespace orv {
namespace {

struct TransientCase {
    const char* className;
    bool transient;
};

// An ordinary program window of the same shape runs through the same steps,
// so a scenario that could not catch a move or a follow would show there.
const std::vector<TransientCase> kCases = {
    {"#32768", true},           {"SysShadow", true}, {"tooltips_class32", true}, {"ComboLBox", true},
    {"SysDragImage", true},     {"SysFader", true},  {"TrayMenuOwner", false},
};

bool InTable(const App& app, WindowHandle h) {
    for (int i = 0; i < app.WindowCount; ++i)
        if (app.WindowTable[static_cast<size_t>(i)].Handle == h) return true;
    return false;
}

TEST(TransientWindows, AreNeitherMovedNorFollowedNorJournaled) {
    for (const TransientCase& c : kCases) {
        SCOPED_TRACE(c.className);
        EXPECT_EQ(IsSystemTransientClass(c.className), c.transient);
        test::SimApp s;
        ASSERT_TRUE(s.Start());
        App& app = *s.app;
        app.settings.AutoMove = 1;
        app.settings.TaskBarSense = 0;  // follow whatever activates it
        const WindowHandle editor = s.world().AddAppWindow("Editor", "notes", {100, 100, 400, 300}, 31, "editor.exe");
        // Opened by another program's tray icon, above the taskbar.
        sim::SimWindow popup;
        popup.className = c.className;
        popup.style = ws::kStyleVisible;
        popup.exStyle = ws::kExStyleTopmost;
        popup.rect = {850, 600, 1000, 740};
        popup.processId = 32;
        popup.exeName = "tray.exe";
        const WindowHandle menu = s.world().AddWindow(popup);
        s.sim.ui.Advance(1500);
        EXPECT_EQ(InTable(app, menu), !c.transient);

        // A page move carries the editor and leaves a passing window in sight.
        ScreenMove(app, 0, 0);
        s.sim.ui.Advance(500);
        Rect r;
        ASSERT_TRUE(s.sim.ws.GetWindowRect(editor, r));
        EXPECT_EQ(r.left, 100 + 1024);
        ASSERT_TRUE(s.sim.ws.GetWindowRect(menu, r));
        EXPECT_EQ(r == popup.rect, c.transient) << "moved from " << popup.rect.left << " to " << r.left;

        // The journal names the editor, never a passing window.
        Journal j;
        ASSERT_TRUE(ReadJournal(s.FileText(kJournalFileName), j));
        bool editorNamed = false, menuNamed = false;
        for (const JournalWindow& w : j.windows) {
            editorNamed |= w.handle == editor;
            menuNamed |= w.handle == menu;
        }
        EXPECT_TRUE(editorNamed);
        EXPECT_EQ(menuNamed, !c.transient);

        // Off in sight of no page the user looks at, and then activated: a
        // passing window does not take the view to it.
        s.world().Get(menu).rect = {1500, 300, 1650, 440};
        s.world().SetForeground(menu);
        s.sim.ui.Advance(1500);
        EXPECT_EQ(app.state.view.ViewPos == (Point{0, 0}), c.transient)
            << "view at " << app.state.view.ViewPos.x << "," << app.state.view.ViewPos.y;
    }
}

}  // namespace
}  // namespace orv

#include "tracking/window_filters.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "core/program.h"
#include "model/builtin_exclusions.h"  // the filters start from the built-in exclusions
#include "model/in_sight.h"
#include "model/rule_lists.h"  // exclusion rows decide what the table takes
#include "model/window_routines.h"

namespace orv {

namespace {

// Carried with a page, such a window stays off the screen after it closes
// (and is journaled and brought back later); followed, it takes the view
// away from what the user clicked on.
constexpr std::array<std::string_view, 6> kSystemTransientClasses = {
    "#32768",            // popup menus, the tray icons' menus among them
    "SysShadow",         // the drop shadow of menus and tooltips
    "tooltips_class32",  // tooltips and balloons
    "ComboLBox",         // the open list of a drop-down box
    "SysDragImage",      // the image dragged by list and tree views
    "SysFader",          // a menu or tooltip fading in or out
};

// A screen saver's windows never take part: its executable ends in ".scr".
bool IsScreenSaver(const std::string& exeName) {
    if (exeName.size() < 4) return false;
    std::string tail = exeName.substr(exeName.size() - 4);
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".scr";
}

// Walks the row up to its first empty slot (or `limit` entries) and reports
// whether an enabled entry equals `text` exactly.
bool RowExcludes(const RuleRow& row, const std::string& text, int limit) {
    for (int i = 0; i < limit; ++i) {
        const RuleEntry& rule = row[static_cast<size_t>(i)];
        if (rule.Text.empty()) break;
        if (rule.Enabled != kFalse16 && rule.Text == text) return true;
    }
    return false;
}

}  // namespace

bool IsSystemTransientClass(std::string_view className) {
    return std::find(kSystemTransientClasses.begin(), kSystemTransientClasses.end(), className) !=
           kSystemTransientClasses.end();
}

bool IsShownForeignWindow(const WindowFacts& facts, const WindowEntry& entry) {
    if (entry.Flags & FlagMinimized) return false;
    if (IsSystemTransientClass(entry.ClassName) || IsShellWindowClass(entry.ClassName)) return false;
    // What the system keeps out of sight is left alone, so switching the
    // system's desktops and the program's pages never mix.
    if (entry.Withdrawn && !entry.Held) return false;
    if (facts.own.Contains(entry.Handle) || entry.Handle == facts.ws.GetDesktopWindow()) return false;
    // The map's title: another program's window with it is treated as ours.
    return entry.Title != kProgramTitle;
}

bool IsMovableWindow(const WindowFacts& facts, const WindowEntry& entry) {
    if (!IsShownForeignWindow(facts, entry)) return false;
    if (IsScreenSaver(entry.ExeName)) return false;
    // It stays on the screen whatever page is shown (tracking/refused_moves.h).
    if (facts.mover.Immovable.Contains(entry.Handle)) return false;
    const auto& rows = facts.rules.ExclusionRules;
    if (RowExcludes(rows[FixedClass], entry.ClassName, kRuleSlots)) return false;
    return !RowExcludes(rows[FixedName], entry.Title, kRuleSlots);
}

bool IsMapWindow(const WindowFacts& facts, const WindowEntry& entry) {
    if (!IsShownForeignWindow(facts, entry)) return false;
    if (IsScreenSaver(entry.ExeName)) return false;
    // Only the built-in entries hide a window from the map, and not all of
    // them: "FastUserTile" and the window controller stay drawn, and so do
    // windows the user only asked not to move.
    const auto& rows = facts.rules.ExclusionRules;
    if (RowExcludes(rows[FixedClass], entry.ClassName, kBuiltInFixedClass - 1)) return false;
    if (RowExcludes(rows[FixedName], entry.Title, kBuiltInNamesOffTheMap)) return false;
    return (facts.ws.GetStyle(entry.Handle) & ws::kStyleVisible) != 0;
}

bool StaysHeld(const WindowFacts& facts, const WindowEntry& entry, const WindowEntry* before, bool firstTable) {
    if (!entry.Withdrawn || (entry.Flags & FlagMinimized)) return false;
    if (before ? (before->Withdrawn && !before->Held) : !firstTable) return false;
    Rect frame;
    FrameBorders borders;
    if (!ReadVisibleFrame(facts.mover, entry.Handle, frame, borders)) return false;
    return !IsInSight(frame, SightAreaOf(facts.metrics), MaximizedOf(entry));
}

void LoadBuiltInExclusions(FixedWindowRules& rules) { SetBuiltInExclusions(rules); }

}  // namespace orv

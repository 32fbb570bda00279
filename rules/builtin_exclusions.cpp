/*
 * Copies two constant lists into the leading slots of the exclusion rows, replacing whatever those
 * slots held, X and Y included.
 */
#include "rules/builtin_exclusions.h"

#include "rules/rule_lists.h"

namespace orv {

namespace {

// Change kBuiltInFixedClass together with this list: a surplus text does not compile, and a
// missing one leaves a null pointer for Fill to copy.
constexpr const char* kBuiltInClasses[kBuiltInFixedClass] = {
    "BaseBar",     "Shell_TrayWnd", "tooltips_class32", "SysFader",          "Progman",
    "Indicator",   "Static",        "ThunderRT6Main",   "WorkerW",           "FakeDesktopWClass",
    "IME",         "TF_FloatingLangBar_WndTitle",       "DimmedWindowClass", "DV2ControlHost",
    "FastUserTile",
};

constexpr const char* kBuiltInTitles[kBuiltInFixedName] = {
    "orvaneinternal",                  // the debug window
    "Orvane ウィンドウコントローラ",  // the window controller
};

template <size_t N>
void Fill(RuleRow& row, const char* const (&texts)[N]) {
    for (size_t i = 0; i < N; ++i) row[i] = RuleEntry{texts[i], kTrue16, 0, 0};
}

}  // namespace

void SetBuiltInExclusions(FixedWindowRules& rules) {
    Fill(rules.ExclusionRules[FixedClass], kBuiltInClasses);
    Fill(rules.ExclusionRules[FixedName], kBuiltInTitles);
}

}  // namespace orv

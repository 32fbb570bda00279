#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/geometry.h"

namespace orv {

// Booleans of the rule tables are 16-bit with true = -1.
inline constexpr int16_t kTrue16 = -1;
inline constexpr int16_t kFalse16 = 0;

struct RuleEntry {
    std::string Text;
    int16_t Enabled = kFalse16;
    int32_t X = 0;  // virtual-screen x, or width for the size rows
    int32_t Y = 0;
    friend bool operator==(const RuleEntry&, const RuleEntry&) = default;
};

// A row of 129 slots; entries are packed from index 0 and the first empty
// Text ends the row, so the last slot always stays empty.
inline constexpr int kRuleSlots = 129;
using RuleRow = std::array<RuleEntry, kRuleSlots>;

// Rows of the exclusion table, and how many built-in entries each begins with.
enum ExclusionRow { FixedClass = 0, FixedName = 1 };
inline constexpr int kBuiltInFixedClass = 15;
inline constexpr int kBuiltInFixedName = 3;
// The built-in titles that also keep a window off the map: the debug
// window's; the window controller stays drawn in either language.
inline constexpr int kBuiltInNamesOffTheMap = 1;

enum PlacementRow { PosClass = 0, PosName = 1, StayClass = 2, StayName = 3, SolidClass = 4, SolidName = 5 };

struct FixedWindowRules {
    std::array<RuleRow, 2> ExclusionRules;
    std::array<RuleRow, 6> PlacementRules;
    friend bool operator==(const FixedWindowRules&, const FixedWindowRules&) = default;
};

// Number of entries of a row up to its first empty Text.
int RowLength(const RuleRow& row);

// The eight rule lists in the settings file's order, each named by its key.
struct RuleList {
    const char* key;
    bool exclusion;  // ExclusionRules row, else PlacementRules row
    int row;
    int builtIns;    // built-in entries at the start of the row
};
inline constexpr std::array<RuleList, 8> kRuleLists = {{
    {"FixedClass", true, FixedClass, kBuiltInFixedClass},
    {"FixedName", true, FixedName, kBuiltInFixedName},
    {"PosClass", false, PosClass, 0},
    {"PosName", false, PosName, 0},
    {"StayClass", false, StayClass, 0},
    {"StayName", false, StayName, 0},
    {"SolidClass", false, SolidClass, 0},
    {"SolidName", false, SolidName, 0},
}};
RuleRow& RowOf(FixedWindowRules& rules, const RuleList& list);

// Registering a window's class or title in a row from the map's window menu.
enum class RuleRegistration { Added, Reenabled, RowFull, NoKey };
// Slots 0 to 127 up to the first empty one: an equal entry is enabled again
// (and takes `position`, virtual pixels, when given); otherwise the key goes
// into the first empty slot, or nothing changes when there is none.
RuleRegistration RegisterRule(RuleRow& row, const std::string& key, const Point* position = nullptr);
// Disables the first enabled entry among slots 0 to 127 equal to key; false
// when there is none (so a second call reaches a row the first left alone).
bool DisableRule(RuleRow& row, const std::string& key);
const RuleRow& RowOf(const FixedWindowRules& rules, const RuleList& list);

}  // namespace orv

#include "rules/rule_enforcement.h"

// Placement rules are enforced by their own module; until it exists no rule
// acts on any window.
namespace orv {

void ApplyStartPositions(App&) {}
void ApplyWindowRules(App&) {}

}  // namespace orv

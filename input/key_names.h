#pragma once
// Key names, as the options dialog and the debug log show them.
#include <string>

namespace orv {

// The short name for a virtual-key code.
std::string KeyName(int code);
// Keys that cannot be chosen (modifiers, locks, Insert, Delete ...).
inline constexpr char kRefusedKeyName[] = ">_<";
// Any key without a name of its own.
inline constexpr char kUnnamedKeyName[] = " *";

}  // namespace orv

/*
 * Turns a virtual-key code into its short display text: the table is tried first, then the code
 * ranges, then the refused list, and a code that matches nowhere gets kUnnamedKeyName.
 */
#include "input/key_names.h"

#include <algorithm>
#include <iterator>

namespace orv {

namespace {

struct NamedKey {
    int code;
    const char* name;
};

constexpr NamedKey kNamedKeys[] = {
    {8, "BS"},   {9, "TAB"},  {13, "ENT"},  {27, "ESC"},  {32, "SPC"},  {33, "P-U"},  {34, "P-D"},
    {35, "END"}, {36, "HOM"}, {37, "←"},    {38, "↑"},    {39, "→"},    {40, "↓"},    {106, "*(N)"},
    {107, "+(N)"}, {108, "ENT(N)"}, {109, "-(N)"}, {110, ".(N)"}, {111, "/(N)"},
};

// Looked up last, so a code also entered in kNamedKeys would show that name instead.
constexpr int kRefusedKeys[] = {16, 17, 18, 19, 20, 42, 44, 45, 46, 91, 92, 144, 145};

}  // namespace

std::string KeyName(int code) {
    for (const NamedKey& k : kNamedKeys)
        if (k.code == code) return k.name;
    // 112 gives "F1", 127 gives "F16".
    if (code >= 112 && code <= 127) return "F" + std::to_string(code - 111);
    if (code >= 96 && code <= 105) return std::to_string(code - 96) + "(N)";
    // These codes equal their ASCII characters: 65 gives "A".
    if ((code >= 65 && code <= 90) || (code >= 48 && code <= 57)) return std::string(1, static_cast<char>(code));
    if (std::find(std::begin(kRefusedKeys), std::end(kRefusedKeys), code) != std::end(kRefusedKeys)) return kRefusedKeyName;
    return kUnnamedKeyName;
}

}  // namespace orv

#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/image.h"
#include "platform/rounding.h"

namespace orv {

// The leading numeric value of a text: leading blanks skipped, then an
// optional sign, digits with an optional decimal point and an optional
// exponent; reading stops at the first character that cannot continue the
// number. A text without a number gives 0.
double LeadingNumber(std::string_view text);

// The rounded value when it fits the type, nothing otherwise.
std::optional<int16_t> ToInt16(double value);
std::optional<int32_t> ToInt32(double value);

// A colour as the settings file holds it: hexadecimal digits of the 32-bit
// value (red in the low byte, so the text reads blue, green, red). Nothing
// for an empty text, a non-hexadecimal character or more than 32 bits.
std::optional<Color> ParseHexColour(std::string_view text);
// Six upper-case digits of the low 24 bits.
std::string FormatHexColour(Color colour);

// ASCII letters to lower case; other bytes (double-byte text) unchanged.
std::string AsciiLower(std::string_view text);

}  // namespace orv

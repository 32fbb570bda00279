/*
 * Converts between the text of the settings and numbers: decimal text to double, double to a
 * range-checked integer, and hexadecimal text to a colour and back. LeadingNumber tolerates
 * trailing text and answers 0 when there is no number, while ToInt16, ToInt32 and ParseHexColour
 * return nothing for input they cannot represent, leaving the choice of a fallback to the caller.
 */
#include "settings/settings_number.h"

#include <cmath>
#include <charconv>
#include <limits>

namespace orv {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

size_t SkipDigits(std::string_view text, size_t i) {
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i;
}

template <typename T>
std::optional<T> ToInt(double value) {
    const double r = RoundHalfEven(value);
    // The test is on the rounded value, so 32767.4 still fits an int16. Written as a negation, it
    // also turns away NaN, for which both comparisons are false.
    if (!(r >= std::numeric_limits<T>::min() && r <= std::numeric_limits<T>::max())) return std::nullopt;
    return static_cast<T>(r);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

double LeadingNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    // The sign is taken off here because from_chars does not accept a leading plus.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const size_t start = i;
    const size_t intEnd = SkipDigits(text, i);
    size_t fracEnd = intEnd;
    if (intEnd < text.size() && text[intEnd] == '.') fracEnd = SkipDigits(text, intEnd + 1);
    // A lone "." ends one past intEnd and gives 0; ".5" ends two past it and goes on.
    if (intEnd == start && fracEnd <= intEnd + 1) return 0;  // no digit at all
    i = fracEnd;
    // An exponent counts only with at least one digit after it.
    int64_t exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        const bool negativeExponent = j < text.size() && text[j] == '-';
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        const size_t expEnd = SkipDigits(text, j);
        if (expEnd > j) {
            // Stopping at 100000 keeps a very long exponent from overflowing the integer.
            for (size_t k = j; k < expEnd && exponent < 100000; ++k) exponent = exponent * 10 + (text[k] - '0');
            if (negativeExponent) exponent = -exponent;
            i = expEnd;
        }
    }
    // from_chars reads this syntax whatever the C locale says the decimal
    // point is.
    double value = 0;
    const auto [end, error] = std::from_chars(text.data() + start, text.data() + i, value);
    (void)end;
    // On this error from_chars leaves value unchanged, so the result is chosen here. "123e400" has
    // magnitude 400 + 3 and becomes infinity; "0.001e-400" has -400 - 3 and becomes 0.
    if (error == std::errc::result_out_of_range) {
        // Too large or too small for a double: the decimal exponent of the
        // first significant digit tells which.
        const size_t firstSignificant = text.find_first_not_of("0.", start);
        const bool hasSignificant = firstSignificant < fracEnd;
        int64_t magnitude = exponent;
        if (hasSignificant && firstSignificant < intEnd) magnitude += static_cast<int64_t>(intEnd - firstSignificant);
        if (hasSignificant && firstSignificant > intEnd) magnitude -= static_cast<int64_t>(firstSignificant - intEnd);
        value = hasSignificant && magnitude > 0 ? HUGE_VAL : 0;
    }
    return negative ? -value : value;
}

std::optional<int16_t> ToInt16(double value) { return ToInt<int16_t>(value); }
std::optional<int32_t> ToInt32(double value) { return ToInt<int32_t>(value); }

std::optional<Color> ParseHexColour(std::string_view text) {
    if (text.empty()) return std::nullopt;
    uint64_t value = 0;
    for (const char c : text) {
        const int digit = HexDigit(c);
        if (digit < 0) return std::nullopt;
        value = value * 16 + static_cast<uint64_t>(digit);
        // Checking after each digit keeps the 64-bit value from wrapping, however long the text
        // is.
        if (value > 0xFFFFFFFFu) return std::nullopt;
    }
    return static_cast<Color>(value);
}

// Fills six digits from the right, so 0xFF gives "0000FF"; bits above the lowest 24 are dropped.
std::string FormatHexColour(Color colour) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text(6, '0');
    for (int i = 5; i >= 0; --i) {
        text[static_cast<size_t>(i)] = kDigits[colour & 0xF];
        colour >>= 4;
    }
    return text;
}

// Bytes outside A to Z stay as they are, which leaves multi-byte UTF-8 characters intact.
std::string AsciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace orv

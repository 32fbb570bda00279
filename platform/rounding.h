#pragma once
// The program's two ways of making a whole number: to the nearest, halves to
// the even neighbour (how every fractional result becomes an integer), and a
// quotient rounded down (page and step cells, whose origin may lie left of 0).
#include <cmath>
#include <cstdint>

namespace orv {

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// Written out rather than left to the floating-point rounding mode.
inline double RoundHalfEven(double value) {
    if (!std::isfinite(value)) return value;
    const double down = std::floor(value);
    const double rest = value - down;
    if (rest > 0.5) return down + 1;
    if (rest < 0.5) return down;
    return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

// RoundHalfEven as a 32-bit integer; the value must fit.
inline int32_t RoundToInt(double value) { return static_cast<int32_t>(RoundHalfEven(value)); }

// a / b rounded towards minus infinity (b != 0): -1 / 8 is -1, not 0.
inline int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

}  // namespace orv

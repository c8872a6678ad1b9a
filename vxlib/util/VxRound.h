#pragma once

#include <cmath>
#include <cstdint>

// The program's two rounding rules. Floating-point values become integers with
// halves to even (the default of the FPU) unless a place asks for halves away
// from zero. std::round rounds halves away and must not stand in for RoundHalfEven.

// Nearest integer, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
inline std::int64_t RoundHalfEven(long double x)
{
    return static_cast<std::int64_t>(std::rint(x));
}

// Halves away from zero (2.5 -> 3, -2.5 -> -3): X + 0.5 truncated for X > 0,
// X - 0.5 truncated for X < 0.
inline std::int64_t RoundHalfAway(long double x)
{
    if (x > 0) return static_cast<std::int64_t>(x + 0.5L);
    if (x < 0) return static_cast<std::int64_t>(x - 0.5L);
    return 0;
}

// Integer MulDiv: a * b / c rounded halves away from zero; -1 when c is 0.
inline int MulDiv(int a, int b, int c)
{
    if (c == 0) return -1;
    const std::int64_t num = static_cast<std::int64_t>(a) * b;
    std::int64_t q = num / c;
    const std::int64_t r = num % c;
    if (2 * (r < 0 ? -r : r) >= (c < 0 ? -c : c))
        q += ((num < 0) != (c < 0)) ? -1 : 1;
    return static_cast<int>(q);
}

// Tests on the bits of an extended-precision number in memory. They keep the x87 unit out of
// tests that decide nothing numerical, and a value read this way right after the x87 unit
// stored it would wait for that store.
#pragma once

#include <cstdint>
#include <cstring>

#include "grund/namensraeume.h"

namespace quartic::grund {

// The 64-bit significand of *x, explicit leading bit included.
inline std::uint64_t mantissenbits(const long double* x)
{
    std::uint64_t mantisse = 0;
    std::memcpy(&mantisse, x, sizeof mantisse);
    return mantisse;
}

// The sign and the exponent field of *x: the 16 bits above the significand.
inline std::uint16_t obere_bits(const long double* x)
{
    std::uint16_t oben = 0;
    std::memcpy(&oben, reinterpret_cast<const unsigned char*>(x) + 8, sizeof oben);
    return oben;
}

// The 15-bit exponent field of *x (0 for zero and subnormals, 0x7fff for infinities and NaNs).
inline int exponentfeld(const long double* x)
{
    return obere_bits(x) & 0x7fff;
}

inline bool negativ(const long double* x)
{
    return (obere_bits(x) & 0x8000) != 0;
}

// *x is +0 or -0.
inline bool ist_null(const long double* x)
{
    return exponentfeld(x) == 0 && mantissenbits(x) == 0;
}

// *x is finite and canonically encoded: the explicit integer bit is set exactly for a nonzero
// exponent field (the x87 unit takes the other encodings as invalid operands).
inline bool ist_endlich(const long double* x)
{
    int e = exponentfeld(x);
    return e != 0x7fff && ((mantissenbits(x) >> 63) != 0) == (e != 0);
}

// |*x| > |*y| for finite, canonically encoded *x and *y, from their bits: sizes are ordered as
// the exponent fields, and within one field as the significands. (A comparison in the x87 unit
// would raise its denormal flag for a subnormal operand, in the caller's environment.)
inline bool betrag_groesser(const long double* x, const long double* y)
{
    int ex = exponentfeld(x);
    int ey = exponentfeld(y);
    return ex != ey ? ex > ey : mantissenbits(x) > mantissenbits(y);
}

// The binary exponent of a normal *x.
inline int exponent(const long double* x)
{
    return exponentfeld(x) - 16383;
}

// *ziel = 2^e for -16382 <= e <= 16383 (a normal number), written as its bits: a value built
// this way and loaded at once would wait for the two stores.
inline void setze_zweihoch(long double* ziel, int e)
{
    std::uint64_t mantisse = 0x8000000000000000ULL;
    std::uint16_t oben = static_cast<std::uint16_t>(e + 16383);
    std::memcpy(ziel, &mantisse, sizeof mantisse);
    std::memcpy(reinterpret_cast<unsigned char*>(ziel) + 8, &oben, sizeof oben);
}

// 2^e for -16382 <= e <= 16383, from its bits.
inline long double zweihoch(int e)
{
    long double potenz = 0;
    setze_zweihoch(&potenz, e);
    return potenz;
}

} // namespace quartic::grund

// Tests on the bits of an extended-precision number in memory. They keep the x87 unit out of
// tests that decide nothing numerical, and a value read this way right after the x87 unit
// stored it would wait for that store.
#pragma once

#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "grund/namensraeume.h"

namespace quartic::grund {

// The bytes that hold a long double's value: ten in the x87 format (the rest is padding), all
// sixteen in binary128.
inline constexpr std::size_t wertbytes = LDBL_MANT_DIG == 64 ? 10 : 16;

#if LDBL_MANT_DIG == 64
// The x87 unit's format: a 64-bit significand with an explicit integer bit in the first eight
// bytes, sign and exponent in the two after them (the rest is padding).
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

#elif LDBL_MANT_DIG == 113
// IEEE binary128: the sign, the 15-bit exponent and the top 48 of the 112 fraction bits in the
// high eight bytes, the other 64 fraction bits in the low eight (little-endian); the integer bit
// is implicit.

// The high and the low eight bytes of *x.
inline std::uint64_t hohes_wort(const long double* x)
{
    std::uint64_t wort = 0;
    std::memcpy(&wort, reinterpret_cast<const unsigned char*>(x) + 8, sizeof wort);
    return wort;
}

inline std::uint64_t tiefes_wort(const long double* x)
{
    std::uint64_t wort = 0;
    std::memcpy(&wort, x, sizeof wort);
    return wort;
}

// The sign and the exponent field of *x: its top 16 bits.
inline std::uint16_t obere_bits(const long double* x)
{
    return static_cast<std::uint16_t>(hohes_wort(x) >> 48);
}
#else
#error "long double is neither the x87 unit's format nor IEEE binary128"
#endif

// The 15-bit exponent field of *x (0 for zero and subnormals, 0x7fff for infinities and NaNs).
inline int exponentfeld(const long double* x)
{
    return obere_bits(x) & 0x7fff;
}

inline bool negativ(const long double* x)
{
    return (obere_bits(x) & 0x8000) != 0;
}

#if LDBL_MANT_DIG == 64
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

#else
// *x is +0 or -0.
inline bool ist_null(const long double* x)
{
    return (hohes_wort(x) << 1) == 0 && tiefes_wort(x) == 0;
}

// *x is finite (every encoding of binary128 is canonical).
inline bool ist_endlich(const long double* x)
{
    return exponentfeld(x) != 0x7fff;
}

// |*x| > |*y| for finite *x and *y, from their bits: sizes are ordered as the bits without the
// sign, read as one unsigned number (no comparison raises a flag in the caller's environment).
inline bool betrag_groesser(const long double* x, const long double* y)
{
    constexpr std::uint64_t ohne_vorzeichen = 0x7fffffffffffffffULL;
    std::uint64_t hx = hohes_wort(x) & ohne_vorzeichen;
    std::uint64_t hy = hohes_wort(y) & ohne_vorzeichen;
    return hx != hy ? hx > hy : tiefes_wort(x) > tiefes_wort(y);
}
#endif

// The binary exponent of a normal *x.
inline int exponent(const long double* x)
{
    return exponentfeld(x) - 16383;
}

#if LDBL_MANT_DIG == 64
// *ziel = 2^e for -16382 <= e <= 16383 (a normal number), written as its bits: a value built
// this way and loaded at once would wait for the two stores.
inline void setze_zweihoch(long double* ziel, int e)
{
    std::uint64_t mantisse = 0x8000000000000000ULL;
    std::uint16_t oben = static_cast<std::uint16_t>(e + 16383);
    std::memcpy(ziel, &mantisse, sizeof mantisse);
    std::memcpy(reinterpret_cast<unsigned char*>(ziel) + 8, &oben, sizeof oben);
}

#else
// *ziel = 2^e for -16382 <= e <= 16383 (a normal number), written as its bits.
inline void setze_zweihoch(long double* ziel, int e)
{
    std::uint64_t teile[2] = {0, static_cast<std::uint64_t>(e + 16383) << 48};
    std::memcpy(ziel, teile, sizeof teile);
}
#endif

// 2^e for -16382 <= e <= 16383, from its bits.
inline long double zweihoch(int e)
{
    long double potenz = 0;
    setze_zweihoch(&potenz, e);
    return potenz;
}

} // namespace quartic::grund

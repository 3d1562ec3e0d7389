// Long doubles built from the bits of doubles, lane by lane, instead of in the x87 unit: a
// rounding there would raise its inexact flag, which the caller's environment must not see (and
// clearing it again is slow), and its 80-bit stores are slow to load again. Inline templates over
// the vector types of the double scheme.
// The x87 format's bits only: in binary128 the quick way, which builds its disks with them, takes
// no equation (x87_format in grund/grenzen.h).
#pragma once

#include <cstdint>
#include <cstring>

#include "grund/horner_doppelt.h"
#include "grund/namensraeume.h"

namespace quartic::grund {

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

namespace lange_bits {

template <typename V>
struct Bitvektor;
template <>
struct Bitvektor<Paar> {
    using typ = std::uint64_t __attribute__((vector_size(16)));
};
template <>
struct Bitvektor<Vierer> {
    using typ = std::uint64_t __attribute__((vector_size(32)));
};
template <typename V>
using Bits = typename Bitvektor<V>::typ;

using Sechzehn = std::uint64_t __attribute__((vector_size(16)));
static_assert(sizeof(long double) == sizeof(Sechzehn));

inline constexpr std::uint64_t vorzeichenbit = 0x8000000000000000ULL;
inline constexpr std::uint64_t bruchbits = 0xfffffffffffffULL;

// 2^e (-1022 <= e <= 1023), negative where vorzeichen holds the sign bit.
inline double zweihoch_doppelt(int e, std::uint64_t vorzeichen = 0)
{
    std::uint64_t bits = (static_cast<std::uint64_t>(e + 1023) << 52) | vorzeichen;
    double potenz = 0;
    std::memcpy(&potenz, &bits, sizeof bits);
    return potenz;
}

// The significand (64 bits, the explicit one included) and the 16 bits of sign and exponent;
// ausserhalb is all ones in the lanes whose value is not formed so.
template <typename V>
struct LangeBits {
    Bits<V> mantisse, oben, ausserhalb;
};

// The lanes of the double significand d as that of a long double.
template <typename V>
inline __attribute__((always_inline)) Bits<V> mantisse_von(Bits<V> d)
{
    return ((d & bruchbits) | (1ULL << 52)) << 11;
}

// x rounded to an integer (ties to even, in the default rounding), for |x| <= 2^51, as the bits
// of a two's complement: x + 1.5 2^52 has units as its last place, and its bits less those of
// 1.5 2^52 are that integer.
template <typename V>
inline __attribute__((always_inline)) Bits<V> ganz(V x)
{
    V runder = horner_doppelt::alle<V>(0x1.8p52);
    return (Bits<V>)(x + runder) - (Bits<V>)runder;
}

// The exponent bias plus sigma, one equation's for every lane or each lane its own (as two's
// complements).
inline __attribute__((always_inline)) std::uint64_t versatz(int sigma)
{
    return static_cast<std::uint64_t>(sigma) + 16383;
}

template <typename U>
inline __attribute__((always_inline)) U versatz(U sigma)
{
    return sigma + 16383;
}

// (a - b) 2^sigma rounded to the nearest long double (ties to even): the exact difference as
// h + l (Knuth's TwoSum), l in units of the last of the 64 places of |h| (at most 2^10 of them),
// rounded and added to the significand of h. Where |h| is a power of two and l takes away, the
// result lies below it, in the binade whose units are half as large: l is rounded in those,
// unless it rounds to nothing. Formed where h is 0 or within 2^-900 and 2^900; the sum of the
// exponents must stay in the normal range.
template <typename V, typename S = int>
inline __attribute__((always_inline)) LangeBits<V> differenz_bits(V a, V b, S sigma)
{
    using U = Bits<V>;
    V h = a - b;
    U bits = (U)h;
    U vorzeichen = bits & vorzeichenbit;
    U null = (U)((bits << 1) == 0);
    U e = (((bits >> 52) & 0x7ff) - 1023) & ~null; // as two's complement
    U ausserhalb = (U)(e + 900 > 1800) & ~null;
    V b_ = h - a;
    V l = (a - (h - b_)) + (-b - b_);
    V einheiten = l * (V)(((1023 + 63 - e) << 52) | vorzeichen); // the sign of h taken out
    U summe = mantisse_von<V>(bits) + ganz(einheiten);
    U halbe = ganz(2 * einheiten);
    U tiefer = (U)((bits & bruchbits) == 0) & (U)(einheiten < 0) & (U)(halbe != 0) & ~null;
    summe = (halbe & tiefer) | (summe & ~tiefer); // halbe: 2^64 less a few, carried out
    e = e + tiefer;                               // tiefer is -1 where set
    U oben = (((e + versatz(sigma)) & 0x7fff) & ~null) | (vorzeichen >> 48);
    return {summe & ~null, oben, ausserhalb};
}

// x 2^sigma exactly, formed where x > 0 lies within 2^-900 and 2^900.
template <typename V, typename S = int>
inline __attribute__((always_inline)) LangeBits<V> skaliert_bits(V x, S sigma)
{
    using U = Bits<V>;
    U bits = (U)x;
    U e = ((bits >> 52) & 0x7ff) - 1023;
    U ausserhalb = (U)(e + 900 > 1800) | (U)((bits >> 63) != 0);
    U oben = (e + versatz(sigma)) & 0x7fff;
    return {mantisse_von<V>(bits), oben, ausserhalb};
}

// *ziel from its bits, written as one 16-byte store, its padding included, so that a copy of it
// need not wait for the store.
inline __attribute__((always_inline)) void setze(long double* ziel, std::uint64_t mantisse,
                                                 std::uint64_t oben)
{
    Sechzehn teile = {mantisse, oben};
    std::memcpy(ziel, &teile, sizeof teile);
}

} // namespace lange_bits

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

} // namespace quartic::grund

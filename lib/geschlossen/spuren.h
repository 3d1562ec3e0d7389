// The lane types of the closed form and of the quick way's scaling, and the operations on them
// that are written once for all: double for one equation, four or eight doubles side by side for
// as many equations. Comparisons give a mask (a bool for one equation, all ones in each lane
// where true for vectors), wahl chooses by it.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "grund/horner_doppelt.h"
#include "grund/namensraeume.h"

namespace quartic::geschlossen {

// Eight doubles side by side.
using Achter = double __attribute__((vector_size(64)));

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

namespace spuren {

template <typename V>
struct Ganzzahlen;
template <>
struct Ganzzahlen<double> {
    using typ = std::int64_t;
    using ohne_vorzeichen = std::uint64_t;
};
template <>
struct Ganzzahlen<Vierer> {
    using typ = std::int64_t __attribute__((vector_size(32)));
    using ohne_vorzeichen = std::uint64_t __attribute__((vector_size(32)));
};
template <>
struct Ganzzahlen<Achter> {
    using typ = std::int64_t __attribute__((vector_size(64)));
    using ohne_vorzeichen = std::uint64_t __attribute__((vector_size(64)));
};
// The lanes' bits.
template <typename V>
using Ganz = typename Ganzzahlen<V>::typ;
template <typename V>
using Vorzeichenlos = typename Ganzzahlen<V>::ohne_vorzeichen;
// What a comparison gives: bool for one equation, all ones in each lane where true for vectors.
template <typename V>
using Maske = decltype(std::declval<V>() < std::declval<V>());

template <typename V>
inline constexpr bool einzeln = std::is_same_v<V, double>;

template <typename V>
inline constexpr int breite = static_cast<int>(sizeof(V) / sizeof(double));

inline constexpr std::int64_t vorzeichen = INT64_MIN;
inline constexpr std::int64_t bruch = 0xfffffffffffffLL;

#define SPUR_INLINE inline __attribute__((always_inline))

// Every lane x: horner_doppelt::alle, for double too.
using horner_doppelt::alle;

template <typename V>
SPUR_INLINE Ganz<V> bits_von(V x)
{
    if constexpr (einzeln<V>) {
        Ganz<V> g = 0;
        std::memcpy(&g, &x, sizeof g);
        return g;
    } else {
        return (Ganz<V>)x;
    }
}

template <typename V>
SPUR_INLINE V zahl_aus(Ganz<V> g)
{
    if constexpr (einzeln<V>) {
        V x = 0;
        std::memcpy(&x, &g, sizeof x);
        return x;
    } else {
        return (V)g;
    }
}

// The lane's x where the mask is set, else its y. (For one equation the mask is a bool.)
template <typename V>
SPUR_INLINE V wahl(Ganz<V> maske, V x, V y)
{
    if constexpr (einzeln<V>)
        return maske != 0 ? x : y;
    else
        return (V)((maske & (Ganz<V>)x) | (~maske & (Ganz<V>)y));
}

// Whether the mask is set in any lane.
SPUR_INLINE bool irgendeine(bool maske)
{
    return maske;
}

template <typename G>
SPUR_INLINE bool irgendeine(G maske)
{
    std::int64_t oder = 0;
    for (int j = 0; j < static_cast<int>(sizeof(G) / sizeof(std::int64_t)); ++j)
        oder |= maske[j];
    return oder != 0;
}

// The square root of each lane, correctly rounded as sqrt is (a NaN for a negative lane). In
// assembly: the callers are compiled for the vector instructions, these templates are not.
// (Clang builds no lanes, see krawczyk.h: there one lane at a time.)
SPUR_INLINE double wurzel(double x)
{
    return std::sqrt(x);
}

#if defined(__GNUC__) && !defined(__clang__)
SPUR_INLINE Vierer wurzel(Vierer x)
{
    Vierer w;
    __asm__("vsqrtpd %1, %0" : "=x"(w) : "x"(x));
    return w;
}

SPUR_INLINE Achter wurzel(Achter x)
{
    Achter w;
    __asm__("vsqrtpd %1, %0" : "=v"(w) : "v"(x));
    return w;
}
#else
template <typename V>
SPUR_INLINE V wurzel(V x)
{
    for (int j = 0; j < breite<V>; ++j)
        x[j] = std::sqrt(x[j]);
    return x;
}
#endif

template <typename V>
SPUR_INLINE V betrag(V x)
{
    if constexpr (einzeln<V>)
        return std::fabs(x);
    else
        return (V)((Ganz<V>)x & ~vorzeichen);
}

template <typename V>
SPUR_INLINE V mit_vorzeichen(V x, V von)
{
    if constexpr (einzeln<V>)
        return std::copysign(x, von);
    else
        return (V)(((Ganz<V>)x & ~vorzeichen) | ((Ganz<V>)von & vorzeichen));
}

// std::max(a, b) and std::min(a, b), lane by lane: the first argument where neither is greater
// (so a NaN in b gives a).
template <typename V>
SPUR_INLINE V maximum(V a, V b)
{
    return wahl<V>(a < b, b, a);
}

template <typename V>
SPUR_INLINE V minimum(V a, V b)
{
    return wahl<V>(b < a, b, a);
}

#undef SPUR_INLINE

} // namespace spuren

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

} // namespace quartic::geschlossen

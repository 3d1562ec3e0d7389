// Binary exponents of extended-precision numbers and products by powers of two, rounded once.
#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "grund/bits.h"
#include "grund/namensraeume.h"
#include "grund/punkt.h"

namespace quartic::grund {

// Binary exponent of a finite nonzero x, read from its bits (ilogbl is a library call, and this
// runs for every step of the iteration).
inline int binaerexponent(long double x)
{
    int e = exponentfeld(&x) - 16383;
    return e == -16383 ? ilogbl(x) : e; // subnormal
}

// x * 2^e, rounded once as ldexpl rounds, by a multiplication where 2^e is a normal number.
inline long double mal_zweihoch(long double x, long e)
{
    if (e < -16382 || e > 16383)
        return ldexpl(x, static_cast<int>(std::max(-100000L, std::min(100000L, e))));
    return x * zweihoch(static_cast<int>(e));
}

// x 2^e where that is exact: 0, or a normal number (read from the bits, without the x87 unit).
inline bool mal_zweihoch_genau(long double x, int e, long double& aus)
{
    int feld = exponentfeld(&x);
    if (feld == 0 && ist_null(&x)) {
        aus = x;
        return true;
    }
    long b = static_cast<long>(feld) - 16383 + e;
    if (feld == 0 || feld == 0x7fff || b < -16382 || b > 16383 || e < -16382 || e > 16383)
        return false;
    aus = x * zweihoch(e);
    return true;
}

inline int exponent_von(Punkt z)
{
    int e = INT_MIN;
    if (z.re != 0)
        e = binaerexponent(z.re);
    if (z.im != 0)
        e = std::max(e, binaerexponent(z.im));
    return e == INT_MIN ? 0 : e;
}

inline Punkt mal_zweierpotenz(Punkt z, int e)
{
    return {mal_zweihoch(z.re, e), mal_zweihoch(z.im, e)};
}

} // namespace quartic::grund

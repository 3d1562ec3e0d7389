// The polynomial of the full iteration with the bounds of its coefficients, and its view near a
// point of a given size, scaled by powers of two.
#pragma once

#include <algorithm>
#include <cfloat>
#include <climits>

#include "grund/grenzen.h"
#include "grund/namensraeume.h"
#include "grund/zweierpotenzen.h"

namespace quartic::grund {

// Highest power first; trailing coefficient nonzero, k[0] != 0. The true coefficient i lies
// within fehler[i] of k[i] (fehler[0] < |k[0]|).
struct Polynom {
    long double k[5];
    int n;
    long double fehler[5];
    bool exakt;
};

// p near a point of binary exponent e: q(u) = p(2^e u) / 2^m with coefficients below 2 in size.
struct SkaliertesPolynom {
    long double k[5];
    int e;
    long m;
};

inline SkaliertesPolynom skaliere_polynom(const Polynom& p, int e)
{
    SkaliertesPolynom s{{0, 0, 0, 0, 0}, e, LONG_MIN};
    for (int i = 0; i <= p.n; ++i)
        if (p.k[i] != 0)
            s.m = std::max(s.m, binaerexponent(p.k[i]) + static_cast<long>(p.n - i) * e);
    for (int i = 0; i <= p.n; ++i)
        s.k[i] = mal_zweihoch(p.k[i], static_cast<long>(p.n - i) * e - s.m);
    return s;
}

// Bound of sum fehler[i] |x|^(n-i) at x = 2^e u, in the units of the scaled polynomial s:
// how far the value of any polynomial within the bounds may lie from that of p.
inline long double fehler_oben(const Polynom& p, const SkaliertesPolynom& s, long double betrag_u)
{
    long double summe = 0;
    for (int i = 0; i <= p.n; ++i) {
        long double f = mal_zweihoch(p.fehler[i], static_cast<long>(p.n - i) * s.e - s.m);
        // A bound that underflowed counts as the smallest subnormal.
        if (p.fehler[i] > 0 && f == 0)
            f = LDBL_TRUE_MIN;
        summe = summe * (betrag_u * (1 + einheit)) + f;
    }
    // Each step rounds twice; (1 + u)^(2n + 2) < 1 + 4(n + 1)u. Underflow in the products adds at
    // most one smallest subnormal each, times a power of |u| below 4^4.
    return summe * (1 + 4 * (p.n + 1) * einheit) + 256 * (p.n + 1) * LDBL_TRUE_MIN;
}

} // namespace quartic::grund

// The polynomial of the full iteration with the bounds of its coefficients, and its view near a
// point of a given size, scaled by powers of two.
#pragma once

#include <algorithm>
#include <climits>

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

} // namespace quartic::grund

// Error-free transformations of extended-precision sums and products: the rounding error of an
// operation as a second number, for the compensated schemes.
#pragma once

#include "grund/namensraeume.h"

namespace quartic::grund {

// a + b = s + f exactly (Knuth's TwoSum; exact even with gradual underflow).
inline void zwei_summe(long double a, long double b, long double& s, long double& f)
{
    s = a + b;
    long double b_ = s - a;
    long double a_ = s - b_;
    f = (a - a_) + (b - b_);
}

// a = hoch + tief with 32 significant bits in each (Veltkamp's splitting for 64 bits).
inline void teile(long double a, long double& hoch, long double& tief)
{
    constexpr long double faktor = 4294967297.0L; // 2^32 + 1
    long double c = faktor * a;
    hoch = c - (c - a);
    tief = a - hoch;
}

// A factor split once for several exact products.
struct Geteilt {
    long double wert, hoch, tief;
};

inline Geteilt geteilt(long double a)
{
    Geteilt g{a, 0, 0};
    teile(a, g.hoch, g.tief);
    return g;
}

// a * b = p + e exactly, unless the parts underflow (Dekker's product).
inline void zwei_produkt(const Geteilt& a, const Geteilt& b, long double& p, long double& e)
{
    p = a.wert * b.wert;
    e = (((a.hoch * b.hoch - p) + a.hoch * b.tief) + a.tief * b.hoch) + a.tief * b.tief;
}

inline void zwei_produkt(long double a, long double b, long double& p, long double& e)
{
    zwei_produkt(geteilt(a), geteilt(b), p, e);
}

} // namespace quartic::grund

// Error-free transformations of extended-precision sums and products: the rounding error of an
// operation as a second number, for the compensated schemes.
#pragma once

#include <cfloat>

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

// a = hoch + tief with half the significand's bits in each (Veltkamp's splitting): 32 and 32 of
// the x87 format's 64 bits, 56 and 57 of binary128's 113 (the low part carries its sign in place
// of a bit). The same products as a fused multiply-add gives, which binary128 has only in
// software.
inline constexpr long double teilungsfaktor = LDBL_MANT_DIG == 64 ? 0x1p32L + 1 : 0x1p57L + 1;

inline void teile(long double a, long double& hoch, long double& tief)
{
    constexpr long double faktor = teilungsfaktor;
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

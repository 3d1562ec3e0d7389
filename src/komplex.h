// Complex numbers of the back-calculation: a record of two extended-precision parts.
#pragma once

#include <cmath>

struct komplex {
    long double re;
    long double im;
};

// Each operation leaves its operands alone and returns a fresh value, so a destination may be
// one of the operands.
komplex kadd(const komplex& x, const komplex& y);
// Each product is rounded once, then the two products are added or subtracted.
komplex kmult(const komplex& x, const komplex& y);
komplex kneg(const komplex& x);

// |re| + |im|: at most sqrt(2) times the modulus, and never below it.
inline long double betrag1(const komplex& z)
{
    return fabsl(z.re) + fabsl(z.im);
}

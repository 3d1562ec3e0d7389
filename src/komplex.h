// Complex numbers of the back-calculation: a record of two extended-precision parts.
#pragma once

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

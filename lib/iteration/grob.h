// Complex numbers in double precision for the coarse phase of the iteration, Newton's correction
// in them, and the test of convergence both phases share.
#pragma once

#include <cmath>

#include "grund/doppelzahl.h"
#include "grund/namensraeume.h"

namespace quartic::iteration {

inline Doppelzahl operator-(Doppelzahl x, Doppelzahl y)
{
    return {x.re - y.re, x.im - y.im};
}

inline Doppelzahl operator*(Doppelzahl x, Doppelzahl y)
{
    return {x.re * y.re - x.im * y.im, x.re * y.im + x.im * y.re};
}

inline Doppelzahl operator/(Doppelzahl x, Doppelzahl y)
{
    if (std::fabs(y.re) >= std::fabs(y.im)) {
        double t = y.im / y.re;
        double n = y.re + y.im * t;
        return {(x.re + x.im * t) / n, (x.im - x.re * t) / n};
    }
    double t = y.re / y.im;
    double n = y.re * t + y.im;
    return {(x.re * t + x.im) / n, (x.im * t - x.re) / n};
}

inline double betrag1(Doppelzahl z)
{
    return std::fabs(z.re) + std::fabs(z.im);
}

// The Newton correction q(x) / q'(x) by Horner's scheme in double precision; false when the
// residual is lost in rounding noise (the a-priori bound of the scheme).
inline bool newton_korrektur(const double* k, int n, Doppelzahl x, Doppelzahl* korrektur)
{
    double pre = k[0], pim = 0, dre = 0, dim = 0, groesse = std::fabs(k[0]);
    double betrag_x = betrag1(x);
    for (int j = 1; j <= n; ++j) {
        double neu_dre = (dre * x.re - dim * x.im) + pre;
        dim = (dre * x.im + dim * x.re) + pim;
        dre = neu_dre;
        double neu_pre = (pre * x.re - pim * x.im) + k[j];
        pim = pre * x.im + pim * x.re;
        pre = neu_pre;
        groesse = groesse * betrag_x + std::fabs(k[j]);
    }
    if (std::fabs(pre) + std::fabs(pim) <= 2 * (3 * n + 1) * 0x1p-53 * 1.01 * groesse)
        return false;
    *korrektur = Doppelzahl{pre, pim} / Doppelzahl{dre, dim};
    return true;
}

// True when a step of size schritt at z, whose nearest neighbour is nachbar away, leaves an
// error below genauigkeit |z|: the iteration converges at least quadratically there, to an error
// of about schritt^2 / nachbar. Near multiple roots nachbar is small and the test fails.
// The test runs on sizes relative to |z|, so that it neither underflows nor overflows at the ends
// of the exponent range.
inline bool konvergiert(long double schritt, long double groesse, long double nachbar,
                        long double genauigkeit)
{
    if (groesse == 0)
        return schritt == 0;
    long double s = schritt / groesse;
    return s <= genauigkeit || s * s <= genauigkeit * (nachbar / groesse) / 8;
}

} // namespace quartic::iteration

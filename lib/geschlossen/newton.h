// Newton's method on a monic quartic in double precision, to polish the closed form's roots.
#pragma once

#include <cmath>

#include "geschlossen/ferrari.h"
#include "grund/namensraeume.h"

namespace quartic::geschlossen {

// Newton's method in double precision in complex arithmetic on h0 x^4 + h[0] x^3 + ... + h[3],
// from z, at most schritte steps, until the step is at most genug times z's size (1-norm); stops
// where the derivative vanishes or overflows. mit_kehrwert: the step as the product with the
// reciprocal of |derivative|^2 (one division), else as two quotients. The quick way's polish and
// the spread roots' each on its own scale take it, with their own choices.
template <bool mit_kehrwert>
inline void newton_komplex(double h0, const double h[4], Doppelzahl& z, int schritte, double genug)
{
    for (int schritt = 0; schritt < schritte; ++schritt) {
        double f_re = h0, f_im = 0, d_re = 0, d_im = 0;
        for (int i = 0; i < 4; ++i) {
            double dr = d_re * z.re - d_im * z.im + f_re;
            double di = d_re * z.im + d_im * z.re + f_im;
            double fr = f_re * z.re - f_im * z.im + h[i];
            double fi = f_re * z.im + f_im * z.re;
            d_re = dr, d_im = di, f_re = fr, f_im = fi;
        }
        double n = d_re * d_re + d_im * d_im;
        if (!(n > 0) || !std::isfinite(n))
            return;
        double s_re, s_im;
        if constexpr (mit_kehrwert) {
            double kehrwert = 1 / n;
            s_re = (f_re * d_re + f_im * d_im) * kehrwert;
            s_im = (f_im * d_re - f_re * d_im) * kehrwert;
        } else {
            s_re = (f_re * d_re + f_im * d_im) / n;
            s_im = (f_im * d_re - f_re * d_im) / n;
        }
        z.re -= s_re;
        z.im -= s_im;
        if (std::fabs(s_re) + std::fabs(s_im) <= genug * (std::fabs(z.re) + std::fabs(z.im)))
            return;
    }
}

// Newton's method on x^4 + m[0] x^3 + ... + m[3] from z, at most schritte steps, until the step
// is small; in real arithmetic for a real z.
void newton(const double m[4], Doppelzahl& z, int schritte);

} // namespace quartic::geschlossen

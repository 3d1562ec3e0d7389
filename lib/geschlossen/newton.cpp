// Newton's method on a monic quartic in double precision, real and complex.
#include "geschlossen/newton.h"

#include <cmath>

#include "grund/namensraeume.h"

namespace quartic::geschlossen {

namespace {

// Newton's method on the monic polynomial in double precision until the step is small.
void newton_reell(const double m[4], double& x, int schritte)
{
    for (int schritt = 0; schritt < schritte; ++schritt) {
        double f = 1, d = 0;
        for (int i = 0; i < 4; ++i) {
            d = d * x + f;
            f = f * x + m[i];
        }
        if (d == 0 || !std::isfinite(d))
            return;
        double s = f / d;
        x -= s;
        if (std::fabs(s) <= 0x1p-40 * std::fabs(x))
            return;
    }
}

} // namespace

void newton(const double m[4], Doppelzahl& z, int schritte)
{
    if (z.im == 0) {
        newton_reell(m, z.re, schritte);
        return;
    }
    for (int schritt = 0; schritt < schritte; ++schritt) {
        double f_re = 1, f_im = 0, d_re = 0, d_im = 0;
        for (int i = 0; i < 4; ++i) {
            double dr = d_re * z.re - d_im * z.im + f_re;
            double di = d_re * z.im + d_im * z.re + f_im;
            double fr = f_re * z.re - f_im * z.im + m[i];
            double fi = f_re * z.im + f_im * z.re;
            d_re = dr, d_im = di, f_re = fr, f_im = fi;
        }
        double n = d_re * d_re + d_im * d_im;
        if (!(n > 0) || !std::isfinite(n))
            return;
        double kehrwert = 1 / n;
        double s_re = (f_re * d_re + f_im * d_im) * kehrwert;
        double s_im = (f_im * d_re - f_re * d_im) * kehrwert;
        z.re -= s_re;
        z.im -= s_im;
        if (std::fabs(s_re) + std::fabs(s_im) <= 0x1p-40 * (std::fabs(z.re) + std::fabs(z.im)))
            return;
    }
}

} // namespace quartic::geschlossen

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
    newton_komplex<true>(1, m, z, schritte, 0x1p-40);
}

} // namespace quartic::geschlossen

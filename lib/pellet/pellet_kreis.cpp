// The disk of a cluster: its mean by Newton's method on a Taylor coefficient, its radius from
// Pellet's test.
#include "pellet/pellet_kreis.h"

#include <cfloat>
#include <cmath>

#include "pellet/pellet.h"

namespace {

constexpr long double einheit = LDBL_EPSILON / 2;

} // namespace

bool pellet_kreis(const Polynom& p, Punkt c, int m, Einschluss* kreis)
{
    int e = exponent_von(c);
    Skaliert s = skaliere(p, e);
    long double f[5];
    for (int i = 0; i <= p.n; ++i) {
        f[i] = mal_zweihoch(p.fehler[i], static_cast<long>(p.n - i) * e - s.m);
        if (p.fehler[i] > 0 && f[i] == 0)
            f[i] = LDBL_TRUE_MIN;
    }
    const long double* schranken = p.exakt ? nullptr : f;
    Punkt u = mal_zweierpotenz(c, -e);
    Taylor t = taylor_bei(s.k, schranken, p.n, u);
    for (int schritt = 0; schritt < 4; ++schritt) {
        Punkt d = t.k[m - 1] / (Punkt{static_cast<long double>(m), 0} * t.k[m]);
        if (!endlich(d))
            return false;
        // Near the root the corrections are rounding noise of a few units: u stays, and so does
        // the shift at it.
        if (betrag1(d) <= 4 * einheit * betrag1(u))
            break;
        u = u - d;
        t = taylor_bei(s.k, schranken, p.n, u);
    }
    long double r = pellet_radius(t, m);
    if (!std::isfinite(r))
        return false;
    *kreis = {mal_zweierpotenz(u, e), mal_zweihoch(r, e) * (1 + 4 * einheit) + LDBL_TRUE_MIN};
    return std::isfinite(kreis->radius);
}

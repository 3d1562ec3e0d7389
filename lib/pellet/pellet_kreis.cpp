// The disk of a cluster: its mean by Newton's method on a Taylor coefficient, its radius from
// Pellet's test.
#include "pellet/pellet_kreis.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "grund/grenzen.h"
#include "grund/namensraeume.h"
#include "pellet/pellet.h"

namespace quartic::pellet {

namespace {

// True when the bound of a lower Taylor coefficient is mostly rounding: next to an exact double
// root Pellet's radius is then about the square root of the rounding of the shift, too coarse
// for the tightness that such roots get.
bool von_rundung_begrenzt(const Taylor& t, int m)
{
    bool begrenzt = false;
    for (int j = 0; j < m; ++j)
        begrenzt = begrenzt || 4 * t.fehler[j] >= betrag1(t.k[j]);
    return begrenzt;
}

} // namespace

bool pellet_kreis(const Polynom& p, Punkt c, int m, Einschluss* kreis)
{
    int e = exponent_von(c);
    SkaliertesPolynom s = skaliere_polynom(p, e);
    long double f[5];
    bool gerundet = false;
    for (int i = 0; i <= p.n; ++i) {
        long v = static_cast<long>(p.n - i) * e - s.m;
        f[i] = mal_zweihoch(p.fehler[i], v);
        if (p.fehler[i] > 0 && f[i] == 0)
            f[i] = LDBL_TRUE_MIN;
        // A coefficient or bound scaled into the subnormals may have been rounded, by half of the
        // smallest subnormal at most; far from the scale of c the shift multiplies that by powers
        // of |u| that no fixed margin covers.
        if (p.fehler[i] > 0 && binaerexponent(p.fehler[i]) + v < -16382)
            f[i] += LDBL_TRUE_MIN;
        if (p.k[i] != 0 && binaerexponent(p.k[i]) + v < -16382) {
            f[i] += LDBL_TRUE_MIN;
            gerundet = true;
        }
    }
    bool exakt = p.exakt && !gerundet;
    const long double* schranken = exakt ? nullptr : f;
    Punkt u = mal_zweierpotenz(c, -e);
    // The first point is mostly a step away from the last: the step from it needs only two
    // coefficients, the bounds come from the shift at the points after it.
    Punkt anfang[5];
    taylor_anfang(s.k, p.n, u, m, anfang);
    Taylor t{};
    bool verschoben = false;
    for (int schritt = 0; schritt < 4; ++schritt) {
        const Punkt* k = verschoben ? t.k : anfang;
        Punkt d = k[m - 1] / (Punkt{static_cast<long double>(m), 0} * k[m]);
        if (!endlich(d))
            return false;
        // Near the root the corrections are rounding noise of a few units: u stays, and so does
        // the shift at it.
        if (betrag1(d) <= 4 * einheit * betrag1(u))
            break;
        u = u - d;
        t = taylor_bei(s.k, schranken, p.n, u);
        verschoben = true;
    }
    if (!verschoben)
        t = taylor_bei(s.k, schranken, p.n, u);
    long double r = pellet_radius(t, m);
    if (m == 2 && exakt && von_rundung_begrenzt(t, m))
        r = std::min(r, pellet_radius(taylor_bei_dreifach(s.k, p.n, u), m));
    if (!std::isfinite(r))
        return false;
    *kreis = {mal_zweierpotenz(u, e), mal_zweihoch(r, e) * (1 + 4 * einheit) + LDBL_TRUE_MIN};
    return std::isfinite(kreis->radius);
}

} // namespace quartic::pellet

// Weierstrass radii: n |p(z_i)| / |A prod (z_i - z_j)| bounded from above, at any size.
#include "einschluss/weierstrass.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "grund/grenzen.h"
#include "grund/horner.h"
#include "grund/namensraeume.h"

namespace quartic::einschluss {

namespace {

// A positive value as significand times a power of two, so that products of far-apart sizes
// neither overflow nor underflow.
struct Gross {
    long double m;
    long e;
};

Gross gross(long double x)
{
    if (x == 0 || !std::isfinite(x))
        return {x, 0};
    int e = binaerexponent(x);
    return {mal_zweihoch(x, -e), e};
}

Gross operator*(Gross x, Gross y)
{
    Gross p = gross(x.m * y.m);
    return {p.m, p.e + x.e + y.e};
}

// |x - y| from below, computed at the scale of the larger operand.
Gross abstand_von_unten(Punkt x, Punkt y)
{
    int e = std::max(exponent_von(x), exponent_von(y));
    Punkt d = mal_zweierpotenz(x, -e) - mal_zweierpotenz(y, -e);
    Gross g = gross(betrag(d) * (1 - 4 * einheit));
    return {g.m, g.e + e};
}

} // namespace

bool gemaessigte_punkte(const Punkt z[4], int n)
{
    bool ja = true;
    for (int j = 0; j < n; ++j)
        ja = ja && std::abs(exponent_von(z[j])) <= 4000;
    return ja;
}

namespace {

// Product of |z_i - z_j| over j != i, from below; 0 when two approximations coincide.
Gross abstaende_von_unten(const Punkt z[4], int n, int i, bool gemaessigt)
{
    if (gemaessigt) {
        // Three distances of at most 2^4001 each: the product stays in range.
        long double produkt = 1;
        for (int j = 0; j < n; ++j)
            if (j != i)
                produkt *= betrag(z[i] - z[j]) * (1 - 4 * einheit);
        return gross(produkt);
    }
    Gross produkt = gross(1);
    for (int j = 0; j < n; ++j) {
        if (j == i)
            continue;
        Gross d = abstand_von_unten(z[i], z[j]);
        if (d.m == 0)
            return d;
        produkt = produkt * d;
    }
    return produkt;
}

// A bound of |q(u)| at u = z / 2^e by the compensated scheme.
long double wert_oben_bei(const Polynom& p, const SkaliertesPolynom& s, Punkt z)
{
    Hornerwert h = horner_kompensiert(s.k, p.n, mal_zweierpotenz(z, -s.e));
    return betrag(h.wert) * (1 + 4 * einheit) + h.fehler;
}

// n |p(z_i)| / |A prod (z_i - z_j)| for the bound wert_oben of |q(u_i)|, every rounding taken
// against the bound.
long double weierstrass_quotient(const Polynom& p, const SkaliertesPolynom& s, const Punkt z[4],
                                 int i, long double wert_oben, bool gemaessigt)
{
    if (!p.exakt)
        wert_oben += fehler_oben(p, s, betrag1(mal_zweierpotenz(z[i], -s.e)));
    Gross nenner = abstaende_von_unten(z, p.n, i, gemaessigt);
    if (nenner.m == 0 || !std::isfinite(wert_oben))
        return HUGE_VALL;
    // n |q(u)| 2^m / (|A| prod), A = a 2^ea with 1 <= |a| < 2, the powers of two combined; for an
    // inexact A the smallest size it may have.
    int ea = binaerexponent(p.k[0]);
    long double a = mal_zweihoch(fabsl(p.k[0]), -ea);
    if (!p.exakt) {
        a = (a - mal_zweihoch(p.fehler[0], -ea)) * (1 - 4 * einheit);
        if (!(a > 0))
            return HUGE_VALL;
    }
    long double quotient = (wert_oben * p.n) / (nenner.m * a);
    return mal_zweihoch(quotient, s.m - nenner.e - ea) * (1 + 32 * einheit) + LDBL_TRUE_MIN;
}

} // namespace

// The bound that the last polishing step left holds that step's remainder: where the disk comes
// out loose with it (close neighbours make the remainder count), a fresh evaluation at the point
// serves.
long double weierstrass_radius(const Polynom& p, const Punkt z[4], int i, Ansicht& ansicht,
                               bool gemaessigt)
{
    const SkaliertesPolynom& s = ansicht_fuer(p, z[i], ansicht);
    if (!(ansicht.rest_bei.re == z[i].re && ansicht.rest_bei.im == z[i].im))
        return weierstrass_quotient(p, s, z, i, wert_oben_bei(p, s, z[i]), gemaessigt);
    long double r = weierstrass_quotient(p, s, z, i, ansicht.rest_oben, gemaessigt);
    if (!(r <= LDBL_EPSILON * betrag1(z[i])))
        r = std::min(r, weierstrass_quotient(p, s, z, i, wert_oben_bei(p, s, z[i]), gemaessigt));
    return r;
}

} // namespace quartic::einschluss

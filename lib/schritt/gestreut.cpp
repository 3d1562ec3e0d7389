// Roots spread far apart in size: approximations from the levels of the Newton polygon, Newton's
// method and one proven step for each root, on the polynomial scaled to that root's own size.
#include "schritt/gestreut.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "geschlossen/newton.h"
#include "geschlossen/skaliert.h"
#include "grund/bits.h"
#include "grund/grenzen.h"
#include "grund/lange_bits.h"
#include "grund/namensraeume.h"
#include "grund/zweierpotenzen.h"
#include "schritt/krawczyk.h"
#include "schritt/schnellweg_teile.h"

namespace quartic::schritt {

namespace {

// A level: the roots of the powers unten to oben of x, oben - unten of them.
struct Stufe {
    int unten, oben;
};

// The levels of the upper convex hull of (j, binary exponent of the coefficient of x^j),
// ascending in size; 0 where this way does not take them (fewer than three levels, or one of
// more than two roots).
int stufen(const long double k[5], Stufe s[4])
{
    int hoehe[5] = {0, 0, 0, 0, 0};
    for (int j = 0; j <= 4; ++j)
        if (!ist_null(&k[4 - j]))
            hoehe[j] = exponent(&k[4 - j]);
    int punkte[5];
    int ecken = obere_huelle(
        4, hoehe, [&](int j) { return !ist_null(&k[4 - j]); }, punkte);
    int anzahl = 0;
    int letzte = 0; // the last edge's size in bits, times 12 (every edge's length divides 12)
    for (int kante = 0; kante + 1 < ecken; ++kante) {
        int j1 = punkte[kante];
        int j2 = punkte[kante + 1];
        int g = (hoehe[j1] - hoehe[j2]) * (12 / (j2 - j1));
        if (anzahl > 0 && g - letzte < 12 * stufenabstand_gestreut)
            s[anzahl - 1].oben = j2;
        else
            s[anzahl++] = {j1, j2};
        letzte = g;
    }
    for (int i = 0; i < anzahl; ++i)
        if (s[i].oben - s[i].unten > 2)
            return 0;
    return anzahl >= 3 ? anzahl : 0;
}

// q(y) = p(2^sigma y) / 2^m, m chosen so that the largest coefficient lies in [1, 2): coefficient
// i is k[i] 2^((4 - i) sigma - m), as hoch + tief exactly where it is at least 2^-900 in size;
// a smaller one is left out and its size (below 2^-899) added to its bound. The bounds rounded up,
// and no smaller than 2^-900; false where one of them exceeds 2^300. Near y of size 1/2 to 8
// (1-norm) no value of the double scheme overflows, and its margins of 2^-1000 cover every
// underflow in it: each errs by 2^-1075 at most, fewer than 2^8 operations can, and the powers of
// y enlarge their errors 2^12 times at most.
bool auf_skala(const long double k[5], const long double fehler[5], int sigma, Skaliert& q)
{
    int m = INT_MIN;
    for (int i = 0; i < 5; ++i)
        if (!ist_null(&k[i]))
            m = std::max(m, exponent(&k[i]) + (4 - i) * sigma);
    q.sigma = sigma;
    setze_zweihoch(&q.zurueck, sigma);
    setze_zweihoch(&q.hin, -sigma);
    for (int i = 0; i < 5; ++i) {
        int v = (4 - i) * sigma - m;
        q.hoch[i] = q.tief[i] = q.fd[i] = 0;
        double weggelassen = 0;
        if (!ist_null(&k[i])) {
            // The exponent of k[i] 2^v is at most 0.
            if (exponent(&k[i]) + v >= -900) {
                teile_skaliert(k[i], v, q.hoch[i], q.tief[i]);
            } else {
                weggelassen = 0x1p-899;
            }
        }
        q.betrag[i] = std::fabs(q.hoch[i]) + std::fabs(q.tief[i]);
        if (fehler != nullptr && !ist_null(&fehler[i])) {
            int neu = exponent(&fehler[i]) + v;
            if (neu > 300)
                return false;
            // fehler[i] 2^v is a normal number: the product is exact.
            q.fd[i] = neu < -900 ? 0x1p-900 : aufgerundet(mal_zweihoch(fehler[i], v));
        }
        if (weggelassen > 0)
            q.fd[i] = std::nextafter(q.fd[i] + weggelassen, INFINITY);
    }
    return true;
}

// Newton's method in double precision on the scaled polynomial, from y (real arithmetic for a
// real y), until the step is below 2^-44 of y or after 8 steps.
void newton_doppelt(const double h[5], Doppelzahl& y)
{
    newton_komplex<false>(h[0], h + 1, y, 8, 0x1p-44);
}

// The disk of the root next to x (on the scale of x, its size within 2^-8000 and 2^8000): the
// polynomial on the scale of x, Newton's method there, then proven steps until the disk is tight.
bool beweise(const long double k[5], const long double fehler[5], Punkt x, Einschluss& aus)
{
    long double groesser = std::max(fabsl(x.re), fabsl(x.im));
    if (!gemaessigt(&groesser) || ist_null(&groesser))
        return false;
    Skaliert q;
    if (!auf_skala(k, fehler, exponent(&groesser), q))
        return false;
    Doppelzahl y{static_cast<double>(x.re * q.hin), static_cast<double>(x.im * q.hin)};
    newton_doppelt(q.hoch, y);
    // The margins of the double scheme hold near points of this size (see auf_skala).
    double groesse = std::fabs(y.re) + std::fabs(y.im);
    if (!(groesse >= 0.5 && groesse <= 8))
        return false;
    Schritt t;
    if (!krawczyk(q, y, t))
        return false;
    for (int weiter = 0; weiter < 2 && schnell_locker(t); ++weiter)
        if (!krawczyk(q, t.mitte, t))
            return false;
    aus = t.kreis;
    return !schnell_locker(t);
}

// The roots of one level, from the part of the polygon that it spans: of a_j x^j + a_(j+1)
// x^(j+1) (+ a_(j+2) x^(j+2)), a real root, two real ones, or a root with a positive imaginary
// part for a conjugate pair. A quotient beyond the range is infinite or 0 (and then refused); the
// quadratic is solved on the level's scale 2^sigma, where its coefficients lie around 1.
int naeherungen(const long double k[5], const Stufe& s, Punkt z[2])
{
    long double a0 = k[4 - s.unten];
    long double a1 = k[3 - s.unten];
    if (s.oben - s.unten == 1) {
        z[0] = {-a0 / a1, 0};
        return 1;
    }
    long double a2 = k[2 - s.unten];
    int e0 = exponent(&a0);
    int sigma = (e0 - exponent(&a2)) / 2;
    long double c0 = scalbnl(a0, -e0);
    long double c1 = scalbnl(a1, sigma - e0);
    long double c2 = scalbnl(a2, 2 * sigma - e0);
    long double d = c1 * c1 - 4 * c2 * c0;
    if (d < 0) {
        z[0] = {scalbnl(-c1 / (2 * c2), sigma), scalbnl(sqrtl(-d) / fabsl(2 * c2), sigma)};
        return 1;
    }
    long double h = -(c1 + copysignl(sqrtl(d), c1)) / 2;
    if (h == 0)
        return 0;
    z[0] = {scalbnl(h / c2, sigma), 0};
    z[1] = {scalbnl(c0 / h, sigma), 0};
    return 2;
}

// Two disks apart: sizes far apart (the outer size of one below the inner size of the other),
// or centres farther apart than the radii, with margins for the roundings. The centres lie
// within 2^±8002 and the radii are at least 2^-80 of them, so no square overflows, and one that
// underflows errs by far less than the margins.
bool getrennt(const Einschluss& a, const Einschluss& b)
{
    long double aussen_a = (betrag1(a.mitte) + a.radius) * (1 + 4 * einheit);
    long double aussen_b = (betrag1(b.mitte) + b.radius) * (1 + 4 * einheit);
    long double innen_a =
        (std::max(fabsl(a.mitte.re), fabsl(a.mitte.im)) - a.radius) * (1 - 4 * einheit);
    long double innen_b =
        (std::max(fabsl(b.mitte.re), fabsl(b.mitte.im)) - b.radius) * (1 - 4 * einheit);
    if (aussen_a < innen_b || aussen_b < innen_a)
        return true;
    return auseinander(a, b);
}

bool normal_oder_null(const long double* x)
{
    return ist_null(x) || exponentfeld(x) != 0;
}

} // namespace

bool gestreut_beweisen(const long double k[5], const long double fehler[5], Einschluss aus[4])
{
    // Its steps are the quick way's (see schnell_einschliessen).
    if constexpr (!x87_format)
        return false;
    Stufe s[4];
    int anzahl_stufen = stufen(k, s);
    if (anzahl_stufen == 0)
        return false;
    for (int i = 0; i < 5; ++i)
        if (!normal_oder_null(&k[i]) || (fehler != nullptr && !normal_oder_null(&fehler[i])))
            return false;
    Einschluss d[4];
    int gefunden = 0;
    for (int i = 0; i < anzahl_stufen; ++i) {
        Punkt z[2];
        int anzahl = naeherungen(k, s[i], z);
        if (anzahl == 0)
            return false;
        for (int j = 0; j < anzahl; ++j) {
            Einschluss e;
            if (gefunden == 4 || !beweise(k, fehler, z[j], e))
                return false;
            d[gefunden++] = e;
            if (e.mitte.im != 0) {
                // The mirror image holds the conjugate root: apart from the disk, another root.
                if (gefunden == 4 || !vom_spiegelbild_auseinander(e))
                    return false;
                d[gefunden++] = {{e.mitte.re, -e.mitte.im}, e.radius};
            }
        }
    }
    if (gefunden != 4)
        return false;
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            if (!getrennt(d[i], d[j]))
                return false;
    ordne(d, 4, aus);
    return true;
}

} // namespace quartic::schritt

// The levels of the Newton polygon: roots whose sizes lie far apart, each on its own scale.
#include "eingang/stufen.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>

#include "eingang/einschliessen_polynom.h"
#include "grund/bits.h"
#include "grund/grenzen.h"
#include "grund/haeufigkeit.h"
#include "grund/namensraeume.h"
#include "grund/newton_polygon.h"
#include "pellet/pellet.h"

namespace quartic::eingang {

namespace {

constexpr long double randgroesse = 16000;

// log2 |x| for x != 0, to within 0.09.
long double log2_ungefaehr(long double x)
{
    int e = ilogbl(x);
    return e + (scalbnl(fabsl(x), -e) - 1);
}

// The upper convex hull of (j, log2 |a_j|), a_j = k[n - j] the coefficient of x^j: its corners
// in punkte (ascending j); hoehe[j] the height of point j.
int huelle(const long double* k, int n, int punkte[5], long double hoehe[5])
{
    for (int j = 0; j <= n; ++j)
        if (k[n - j] != 0)
            hoehe[j] = log2_ungefaehr(k[n - j]);
    return obere_huelle(
        n, hoehe, [&](int j) { return k[n - j] != 0; }, punkte);
}

// The size (log2) of the roots of the edge from corner j1 to corner j2.
long double kantengroesse(const long double hoehe[5], int j1, int j2)
{
    return (hoehe[j1] - hoehe[j2]) / (j2 - j1);
}

// A level: the roots of the powers unten to oben of the polygon, on the scale 2^e.
struct Randstufe {
    int unten, oben, e;
};

int stufen(const long double* k, int n, Randstufe s[4])
{
    int punkte[5];
    long double hoehe[5];
    int ecken = huelle(k, n, punkte, hoehe);
    int anzahl = 0;
    long double letzte = 0;
    for (int kante = 0; kante + 1 < ecken; ++kante) {
        long double g = kantengroesse(hoehe, punkte[kante], punkte[kante + 1]);
        if (anzahl > 0 && g - letzte < stufenabstand_am_rand)
            s[anzahl - 1].oben = punkte[kante + 1];
        else
            s[anzahl++] = {punkte[kante], punkte[kante + 1], 0};
        letzte = g;
    }
    for (int i = 0; i < anzahl; ++i)
        s[i].e = static_cast<int>(lroundl(kantengroesse(hoehe, s[i].unten, s[i].oben)));
    return anzahl;
}

// p(2^e u) / 2^m, m chosen so that the largest coefficient lies below 2 in size; the bounds on
// the same scale, rounded up (an underflowed bound counts as the smallest subnormal), and
// bounds for the coefficients that the scaling rounded.
struct AufStufe {
    long double k[5], fehler[5];
};

AufStufe auf_stufe(const long double* k, const long double* fehler, int n, int e)
{
    long m = LONG_MIN;
    for (int i = 0; i <= n; ++i)
        if (k[i] != 0)
            m = std::max(m, ilogbl(k[i]) + static_cast<long>(n - i) * e);
    AufStufe a{};
    for (int i = 0; i <= n; ++i) {
        long v = std::max(-100000L, std::min(100000L, static_cast<long>(n - i) * e - m));
        a.k[i] = ldexpl(k[i], static_cast<int>(v));
        a.fehler[i] = fehler != nullptr ? ldexpl(fehler[i], static_cast<int>(v)) : 0;
        if (fehler != nullptr && fehler[i] > 0)
            a.fehler[i] = a.fehler[i] * (1 + einheit) + LDBL_TRUE_MIN;
        // A coefficient scaled into the subnormals may have been rounded: by half of the
        // smallest subnormal at most.
        if (k[i] != 0 && ilogbl(k[i]) + v < -16382)
            a.fehler[i] += LDBL_TRUE_MIN;
    }
    return a;
}

// A disk on a level's scale.
struct Kreis {
    Punkt mitte;
    long double radius;
    int m; // the roots it holds
    int e; // the scale
};

// The cluster of m roots near c: its centre as the root of the (m-1)-th derivative (Newton's
// method on the Taylor coefficients), then Pellet's test there. False when it proves nothing.
bool beweise(const AufStufe& a, int n, Punkt c, int m, Kreis& k)
{
    Taylor t = taylor_bei(a.k, a.fehler, n, c);
    for (int schritt = 0; schritt < 8; ++schritt) {
        Punkt d = t.k[m - 1] / Punkt{m * t.k[m].re, m * t.k[m].im};
        if (!endlich(d))
            return false;
        if (d.re == 0 && d.im == 0)
            break;
        c = {c.re - d.re, c.im - d.im};
        t = taylor_bei(a.k, a.fehler, n, c);
        if (betrag1(d) <= einheit * betrag1(c) / 2)
            break;
    }
    long double r = pellet_radius(t, m);
    if (!std::isfinite(r))
        return false;
    k.mitte = c;
    k.radius = r * (1 + 4 * einheit);
    return true;
}

// Two disks of one scale apart, with a margin for the roundings.
bool getrennt_gleich(const Kreis& a, const Kreis& b)
{
    long double dre = a.mitte.re - b.mitte.re;
    long double dim = a.mitte.im - b.mitte.im;
    long double summe = (a.radius + b.radius) * (1 + 8 * einheit);
    return (dre * dre + dim * dim) * (1 - 8 * einheit) > summe * summe * (1 + 8 * einheit);
}

// Disks of scales far apart: the smaller one's outer size below the larger one's inner size.
bool getrennt(const Kreis& a, const Kreis& b)
{
    if (a.e == b.e)
        return getrennt_gleich(a, b);
    const Kreis& klein = a.e < b.e ? a : b;
    const Kreis& gross = a.e < b.e ? b : a;
    long double aussen = ldexpl((betrag1(klein.mitte) + klein.radius) * (1 + 4 * einheit),
                                std::max(-100000, klein.e - gross.e)) +
                         LDBL_TRUE_MIN;
    long double innen =
        (std::max(fabsl(gross.mitte.re), fabsl(gross.mitte.im)) - gross.radius) * (1 - 4 * einheit);
    return aussen < innen;
}

// A part of the centre beyond LDBL_MAX on the scale of x.
bool jenseits(const Kreis& k)
{
    return !std::isfinite(ldexpl(k.mitte.re, k.e)) || !std::isfinite(ldexpl(k.mitte.im, k.e));
}

// The disk on the scale of x; a centre beyond the range gets radius INFINITY.
Einschluss auf_x(const Kreis& k)
{
    long double re = ldexpl(k.mitte.re, k.e);
    long double im = ldexpl(k.mitte.im, k.e);
    if (jenseits(k))
        return {{re, im}, HUGE_VALL};
    // Each part and the radius are exact, or rounded to a subnormal by half its unit at most.
    return {{re, im}, ldexpl(k.radius, k.e) * (1 + 4 * einheit) + 2 * LDBL_TRUE_MIN};
}

bool gleich(const Einschluss& a, const Einschluss& b)
{
    return std::memcmp(&a.mitte.re, &b.mitte.re, wertbytes) == 0 &&
           std::memcmp(&a.mitte.im, &b.mitte.im, wertbytes) == 0 &&
           std::memcmp(&a.radius, &b.radius, wertbytes) == 0;
}

// The clusters of one level: its own polynomial solved, each cluster proven on the whole one.
// False where a test fails.
bool stufe_loesen(const long double* k, const long double* fehler, int n, const Randstufe& s,
                  Kreis* kreise, int& anzahl)
{
    AufStufe a = auf_stufe(k, fehler, n, s.e);
    int grad = s.oben - s.unten;
    long double eigen[5];
    for (int i = 0; i <= grad; ++i)
        eigen[i] = a.k[n - (s.oben - i)];
    Einschluss d[4];
    einschliessen_polynom(eigen, nullptr, grad, d);
    const int erster = anzahl;
    for (int i = 0; i < grad; ++i) {
        if (!endlich(d[i].mitte) || !std::isfinite(d[i].radius))
            return false;
        const int m = haeufigkeit(d, grad, i, gleich);
        if (m == 0)
            continue;
        Kreis kreis{d[i].mitte, HUGE_VALL, m, s.e};
        // The coefficients are real: the mirror image of a proven disk holds the mirror images
        // of its roots, and a pair's disks stay mirror images whatever the steps round. Which
        // disk is mirrored only chooses; the separation of all disks below keeps the counts.
        int spiegel = -1;
        for (int j = erster; j < anzahl; ++j)
            if (kreise[j].m == m && kreise[j].mitte.im != 0 && std::isfinite(kreise[j].radius) &&
                betrag1(
                    {kreise[j].mitte.re - d[i].mitte.re, -kreise[j].mitte.im - d[i].mitte.im}) <=
                    2 * (d[i].radius + kreise[j].radius))
                spiegel = j;
        if (spiegel >= 0) {
            kreis = kreise[spiegel];
            kreis.mitte.im = -kreis.mitte.im;
        }
        // An approximate centre just beyond the range may belong to a root within it, which the
        // proof's Newton steps reach. Unproven, a centre beyond the range is the whole plane.
        else if (!beweise(a, n, d[i].mitte, m, kreis) && !jenseits(kreis))
            return false;
        kreise[anzahl++] = kreis;
    }
    return true;
}

} // namespace

bool am_rand(const long double* k, int n)
{
    // Every coefficient within 2^±7900 in size: no edge of the polygon climbs more than 15 802
    // bits over one unit of j, short of randgroesse. Most equations, decided from the exponent
    // fields alone.
    constexpr int mitte_bis = 7900;
    static_assert(2 * (mitte_bis + 1) < randgroesse);
    bool gemaessigt = true;
    for (int i = 0; i <= n; ++i) {
        int feld = exponentfeld(&k[i]);
        gemaessigt = gemaessigt &&
                     (ist_null(&k[i]) || (feld - 16383 >= -mitte_bis && feld - 16383 <= mitte_bis));
    }
    if (gemaessigt)
        return false;
    int punkte[5];
    long double hoehe[5];
    int ecken = huelle(k, n, punkte, hoehe);
    for (int kante = 0; kante + 1 < ecken; ++kante)
        if (fabsl(kantengroesse(hoehe, punkte[kante], punkte[kante + 1])) > randgroesse)
            return true;
    return false;
}

bool stufen_einschliessen(const long double* k, const long double* fehler, int n, Einschluss* aus)
{
    Randstufe s[4];
    int anzahl_stufen = stufen(k, n, s);
    // One level at an ordinary scale: the polynomial is its own level, nothing to split.
    if (anzahl_stufen == 1 && std::abs(s[0].e) < 8000)
        return false;
    Kreis kreise[4];
    int anzahl = 0;
    for (int i = 0; i < anzahl_stufen; ++i)
        if (!stufe_loesen(k, fehler, n, s[i], kreise, anzahl))
            return false;
    Einschluss x[4];
    for (int i = 0; i < anzahl; ++i)
        x[i] = auf_x(kreise[i]);
    for (int i = 0; i < anzahl; ++i)
        for (int j = i + 1; j < anzahl; ++j)
            if (std::isfinite(x[i].radius) && std::isfinite(x[j].radius) &&
                !getrennt(kreise[i], kreise[j]))
                return false;
    int gesetzt = 0;
    for (int i = 0; i < anzahl; ++i)
        for (int j = 0; j < kreise[i].m; ++j)
            aus[gesetzt++] = x[i];
    return gesetzt == n;
}

} // namespace quartic::eingang

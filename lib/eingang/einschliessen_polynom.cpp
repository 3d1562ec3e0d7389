// Independent solver: the quick ways first (simple roots apart, then clusters from grouped
// approximations); else Aberth-Ehrlich iteration, polished with compensated residuals, and
// proven inclusion disks (Weierstrass corrections, merged by connected components).
#include "eingang/einschliessen_polynom.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <utility>

#include "eingang/stufen.h"
#include "einschluss/exakt_mehrfach.h"
#include "einschluss/haufen_schnell.h"
#include "einschluss/nah.h"
#include "einschluss/weierstrass.h"
#include "einschluss/zusammenfassen.h"
#include "geschlossen/skaliert.h"
#include "grund/bits.h"
#include "grund/namensraeume.h"
#include "grund/zweierpotenzen.h"
#include "iteration/aberth.h"
#include "iteration/startpunkte.h"
#include "schritt/gestreut.h"
#include "schritt/schnellweg.h"

namespace quartic::eingang {

namespace {

constexpr int grobe_durchgaenge = 300;
constexpr int feine_durchgaenge = 80;

bool alle_endlich(const Einschluss* aus, int n)
{
    bool ja = true;
    for (int i = 0; i < n; ++i)
        ja = ja && endlich(aus[i].mitte) && std::isfinite(aus[i].radius);
    return ja;
}

// The last resort where no way found a disk: a NaN becomes the whole plane around 0 (a part of
// the centre that is a number stays), which holds the root, and sorts.
void ohne_nan(Einschluss* aus, int n)
{
    for (int i = 0; i < n; ++i) {
        Einschluss& e = aus[i];
        if (std::isnan(e.mitte.re) || std::isnan(e.mitte.im) || std::isnan(e.radius)) {
            e.mitte.re = std::isnan(e.mitte.re) ? 0 : e.mitte.re;
            e.mitte.im = std::isnan(e.mitte.im) ? 0 : e.mitte.im;
            e.radius = HUGE_VALL;
        }
    }
}

// Sorts the n <= 4 disks by vor.
void ordne(Einschluss* aus, int n)
{
    Einschluss kopie[4];
    std::memcpy(kopie, aus, static_cast<std::size_t>(n) * sizeof(Einschluss));
    ordne(kopie, n, aus);
}

// Roots that are exactly 0 (trailing zero coefficients with zero bound) split off to the end of
// aus, the degree of p lowered by their number. A constant term of 0 that may be off by e: the
// disks are those of the polynomial with constant term e and bound 2e, which covers every value
// from -e to e.
void nullen_abspalten(Polynom& p, int n, Einschluss* aus)
{
    int nullen = 0;
    while (p.n > 0 && p.k[p.n] == 0 && p.fehler[p.n] == 0) {
        aus[n - 1 - nullen] = {{0, 0}, 0};
        ++nullen;
        --p.n;
    }
    if (p.n > 0 && p.k[p.n] == 0) {
        p.k[p.n] = p.fehler[p.n];
        p.fehler[p.n] = 2 * p.fehler[p.n];
    }
}

void voll_einschliessen(const long double* k, const long double* fehler, int n, Einschluss* aus);

// The sizes of coefficients within which every way works as in the middle of the range: the
// quick ways and the iteration in double precision take them (with room for the powers of the
// roots), the levels at the ends of the range are not needed.
constexpr int mittlere_groesse = 400;

bool in_der_mitte(int exponent_)
{
    return exponent_ >= -mittlere_groesse && exponent_ <= mittlere_groesse;
}

// tau for coefficient i of exponent h[i] times 2^(tau + sigma (n - i)): false where no tau brings
// every nonzero coefficient into the middle.
bool mitte_fuer(const Polynom& p, const int h[5], int sigma, int& tau)
{
    int oben = INT_MIN;
    int unten = INT_MAX;
    for (int i = 0; i <= p.n; ++i) {
        if (ist_null(&p.k[i]))
            continue;
        int g = h[i] + sigma * (p.n - i);
        oben = std::max(oben, g);
        unten = std::min(unten, g);
    }
    tau = -(oben + unten) / 2;
    return in_der_mitte(oben + tau) && in_der_mitte(unten + tau);
}

// A polynomial whose coefficients lie beyond the middle sizes while its roots lie within 2^400 of
// each other in size: with x = 2^sigma y and the equation times 2^tau, whose coefficients then
// lie in the middle, every way from the first solves it as it solves such polynomials there,
// and its disks come back exactly (every product by a power of two here is exact, or the way is
// not taken). So the ends of the range cost what the middle costs. False, aus untouched, where
// the coefficients already lie in the middle, where no sigma and tau bring them there, or where a
// disk would not come back exactly. quartisch: a quartic with a nonzero constant term, which has
// been through the first two ways.
bool in_der_mitte_einschliessen(const Polynom& p, bool quartisch, Einschluss* aus)
{
    const int n = p.n;
    if (ist_null(&p.k[n]))
        return false;
    int h[5] = {0, 0, 0, 0, 0};
    bool schon = true;
    for (int i = 0; i <= n; ++i) {
        if (ist_null(&p.k[i]))
            continue;
        if (exponentfeld(&p.k[i]) == 0)
            return false; // subnormal
        h[i] = exponent(&p.k[i]);
        schon = schon && in_der_mitte(h[i]);
    }
    if (schon)
        return false;
    // The equation alone scaled where that suffices, which leaves the roots as they are; else the
    // roots too, their geometric mean 2^sigma in size within a factor of two. Then the largest
    // and the smallest coefficient as far from 1 on either side.
    int sigma = 0;
    int tau = 0;
    if (!mitte_fuer(p, h, 0, tau)) {
        sigma = (h[n] - h[0]) / n;
        if (!mitte_fuer(p, h, sigma, tau))
            return false;
    }
    long double k[5] = {0, 0, 0, 0, 0};
    long double f[5] = {0, 0, 0, 0, 0};
    for (int i = 0; i <= n; ++i) {
        int e = tau + sigma * (n - i);
        k[i] = p.k[i];
        f[i] = p.fehler[i];
        if (!mal_zweihoch_genau(k[i], e, k[i]) || (!p.exakt && !mal_zweihoch_genau(f[i], e, f[i])))
            return false;
    }
    // The spread roots' way and the quick way take the coefficients' sizes into account
    // themselves: where they took the polynomial's sizes, they would refuse the scaled one again.
    Einschluss e[4];
    const long double* schranken = p.exakt ? nullptr : f;
    if (quartisch && gemaessigte_groessen(p.k, p.fehler))
        einschliessen_ohne_schnellweg(k, schranken, e);
    else
        einschliessen_polynom(k, schranken, n, e);
    for (int i = 0; i < n; ++i)
        if (!mal_zweihoch_genau(e[i].mitte.re, sigma, e[i].mitte.re) ||
            !mal_zweihoch_genau(e[i].mitte.im, sigma, e[i].mitte.im) ||
            !(std::isinf(e[i].radius) || mal_zweihoch_genau(e[i].radius, sigma, e[i].radius)))
            return false;
    std::memcpy(aus, e, static_cast<std::size_t>(n) * sizeof(Einschluss));
    return true;
}

} // namespace

// The ways in the order they are tried (doc/wege.md): the spread roots, the quick way, then the
// full way's steps in voll_einschliessen; endlich_umfassen is the last resort after them.
void einschliessen_polynom(const long double* k, const long double* fehler, int n, Einschluss* aus)
{
    if (n == 4 && !ist_null(&k[4])) {
        if (!schnell_oder_gestreut(k, fehler, aus))
            einschliessen_ohne_schnellweg(k, fehler, aus);
        return;
    }
    voll_einschliessen(k, fehler, n, aus);
}

bool schnell_oder_gestreut(const long double k[5], const long double fehler[5], Einschluss aus[4])
{
    // Roots spread over levels far apart in size, which the exponents alone show: each level
    // proven on its own scale. The quick way fails on most of them, and only after most of its
    // work. Most quartics have four simple roots well apart: the quick way proves their disks.
    if (gestreut_einschliessen(k, fehler, aus))
        return true;
    return schnell_einschliessen(k, fehler, aus);
}

void einschliessen_ohne_schnellweg(const long double k[5], const long double fehler[5],
                                   Einschluss aus[4])
{
    voll_einschliessen(k, fehler, 4, aus);
}

namespace {

// Where the quick way does not serve: exact zeros, clusters, the full iteration. Out of the way
// of the quick way's code.
__attribute__((noinline)) void voll_einschliessen(const long double* k, const long double* fehler,
                                                  int n, Einschluss* aus)
{
    Polynom p{{0, 0, 0, 0, 0}, n, {0, 0, 0, 0, 0}, true};
    for (int i = 0; i <= n; ++i) {
        p.k[i] = k[i];
        p.fehler[i] = fehler != nullptr ? fehler[i] : 0;
        p.exakt = p.exakt && p.fehler[i] == 0;
    }
    nullen_abspalten(p, n, aus);
    // A quartic with a nonzero constant term comes here after the first two ways.
    if (p.n > 0 && in_der_mitte_einschliessen(p, n == 4 && !ist_null(&k[4]), aus)) {
        nullen_einbeziehen(aus, p.n, n);
        ordne(aus, n);
        return;
    }
    if (p.n > 0) {
        // Roots next to the ends of the range or beyond: each level of sizes on its own scale.
        const long double* schranken = p.exakt ? nullptr : p.fehler;
        if (am_rand(p.k, p.n) && stufen_einschliessen(p.k, schranken, p.n, aus)) {
            nullen_einbeziehen(aus, p.n, n);
            ordne(aus, n);
            return;
        }
        // Exact multiple roots, proven by exact divisions. A cluster of four close roots, or a
        // pair next to the real axis: the quick way at the cluster's centre, where it tells them
        // apart. Else the quick way for clusters, from the same approximations.
        Punkt z[4];
        bool genaehert = p.n == 4 && schnelle_naeherungen(p.k, z);
        if (genaehert && exakt_mehrfach(p, z, aus)) {
            ordne(aus, n);
            return;
        }
        if (genaehert && nah_einschliessen(p, z, aus)) {
            ordne(aus, n);
            return;
        }
        if (genaehert ? haufen_schnell(p, z, aus) : haufen_schnell(p, aus)) {
            nullen_einbeziehen(aus, p.n, n);
            ordne(aus, n);
            return;
        }
        Ansicht ansicht[4];
        startpunkte(p, z);
        if (!iteriere_in_double(p, z, grobe_durchgaenge))
            iteriere(p, z, false, grobe_durchgaenge, ansicht);
        iteriere(p, z, true, feine_durchgaenge, ansicht);
        // Each centre is a point at which the scaled evaluation is exact.
        for (int i = 0; i < p.n; ++i) {
            int e = exponent_von(z[i]);
            z[i] = mal_zweierpotenz(mal_zweierpotenz(z[i], -e), e);
        }
        long double r[4];
        bool klein_genug = gemaessigte_punkte(z, p.n);
        for (int i = 0; i < p.n; ++i)
            r[i] = weierstrass_radius(p, z, i, ansicht[i], klein_genug);
        fasse_zusammen(p, z, r, aus);
        // Where the iteration left the range, the levels may still find every disk.
        if (!alle_endlich(aus, p.n))
            stufen_einschliessen(p.k, schranken, p.n, aus);
        ohne_nan(aus, p.n);
        nullen_einbeziehen(aus, p.n, n);
    }
    ordne(aus, n);
}

constexpr long double auf = 1 + 4 * LDBL_EPSILON;

// log2(a + e) for a, e >= 0, from above by a few units, -INFINITY for 0. A sum that may leave the
// range, or whose rounding up would, is taken at 2^-8 of its size: exact for the larger term, and
// the smaller one's lost bits lie far below the units.
long double log2_von_oben(long double a, long double e)
{
    constexpr int verschiebung = 8;
    if (a > 0x1p16000L || e > 0x1p16000L)
        return log2l((ldexpl(a, -verschiebung) + ldexpl(e, -verschiebung)) * auf) + verschiebung;
    long double oben = (a + e) * auf;
    return oben == 0 ? -HUGE_VALL : log2l(oben);
}

// 2 max(|a_1 / a_0|, |a_2 / a_0|^(1/2), ..., |a_n / (2 a_0)|^(1/n)) bounds the size of every root
// of a_0 x^n + ... + a_n (Fujiwara). For every polynomial within the bounds, |a_i| <= |k_i| +
// fehler_i and |a_0| >= |k_0| - fehler_0 > 0, from above and from below by a few units; the
// exponents in base 2, where the quotients would leave the range, with room for the logarithms'
// roundings. INFINITY where the bound leaves the range.
long double fujiwara(const long double* k, const long double* fehler, int n)
{
    long double unten = (fabsl(k[0]) - (fehler != nullptr ? fehler[0] : 0)) / auf;
    long double hoechster = -HUGE_VALL; // log2 of the largest term
    for (int i = 1; i <= n; ++i) {
        long double oben = log2_von_oben(fabsl(k[i]), fehler != nullptr ? fehler[i] : 0);
        if (oben == -HUGE_VALL)
            continue;
        long double l = (oben - log2l(unten) - (i == n ? 1 : 0)) / i;
        hoechster = std::max(hoechster, l);
    }
    if (hoechster == -HUGE_VALL)
        return 0;
    return exp2l(hoechster + 1 + 0x1p-30L);
}

} // namespace

void endlich_umfassen(const long double* k, const long double* fehler, int n, Einschluss* aus)
{
    bool aufgegeben = false;
    for (int i = 0; i < n; ++i)
        aufgegeben = aufgegeben || (std::isinf(aus[i].radius) && std::isfinite(aus[i].mitte.re) &&
                                    std::isfinite(aus[i].mitte.im));
    if (!aufgegeben)
        return;
    long double schranke = fujiwara(k, fehler, n);
    if (!std::isfinite(schranke))
        return;
    for (int i = 0; i < n; ++i)
        aus[i] = {{0, 0}, schranke};
}

} // namespace quartic::eingang

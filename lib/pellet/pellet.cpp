// Taylor shift in twice the working precision and Pellet's test.
#include "pellet/pellet.h"

#include <cfloat>
#include <cmath>

#include "grund/fehlerfrei.h"
#include "grund/grenzen.h"
#include "grund/namensraeume.h"

namespace quartic::pellet {

namespace {

// A value hoch + tief with |tief| <= u |hoch|.
struct Doppelt {
    long double hoch, tief;
};

// x c + y. With exact parts e and f of the two-term operations, only the sum of the four small
// terms rounds: by at most gamma_4 (|e| + |f| + |y.tief| + |c x.tief|) <= 13 u^2 (|c||x| + |y|).
Doppelt mal_plus(Doppelt x, long double c, Doppelt y)
{
    long double p, e, s, f;
    zwei_produkt(x.hoch, c, p, e);
    zwei_summe(p, y.hoch, s, f);
    long double t = ((e + f) + y.tief) + c * x.tief;
    Doppelt r{};
    zwei_summe(s, t, r.hoch, r.tief);
    return r;
}

// The same for complex x, c and y, part by part. Each part's small terms, the exact errors of
// two products and two sums and the low parts, add up to at most 4u times the magnitudes; their
// eight roundings give at most 32 u^2 (|c|_1 |x|_1 + |y|_1) over both parts (1-norms), 40 u^2
// with the factors 1 + u.
struct DoppeltKomplex {
    Doppelt re, im;
};

Doppelt teil(long double a_hoch, long double a_tief, long double b, long double c_hoch,
             long double c_tief, long double d, Doppelt y)
{
    // a b + c d + y with a = a_hoch + a_tief, c = c_hoch + c_tief
    long double p1, e1, p2, e2, s1, f1, s2, f2;
    zwei_produkt(a_hoch, b, p1, e1);
    zwei_produkt(c_hoch, d, p2, e2);
    zwei_summe(p1, p2, s1, f1);
    zwei_summe(s1, y.hoch, s2, f2);
    long double t = ((((e1 + e2) + f1) + f2) + y.tief) + (b * a_tief + d * c_tief);
    Doppelt r{};
    zwei_summe(s2, t, r.hoch, r.tief);
    return r;
}

DoppeltKomplex mal_plus(const DoppeltKomplex& x, Punkt c, const DoppeltKomplex& y)
{
    return {teil(x.re.hoch, x.re.tief, c.re, -x.im.hoch, -x.im.tief, c.im, y.re),
            teil(x.re.hoch, x.re.tief, c.im, x.im.hoch, x.im.tief, c.re, y.im)};
}

// The k-th root of x >= 0 for k from 1 to 4, roughly: it only starts a search.
long double wurzel(long double x, int k)
{
    switch (k) {
    case 1:
        return x;
    case 2:
        return sqrtl(x);
    case 3:
        return cbrtl(x);
    default:
        return sqrtl(sqrtl(x));
    }
}

} // namespace

namespace {

// The shift on |a| at |c|_1 (or on the bounds of a): every term that rounds is bounded by it.
void betraege_verschieben(long double* g, int n, long double betrag_c)
{
    for (int i = 0; i < n; ++i)
        for (int j = n - 1; j >= i; --j)
            g[j] = (g[j + 1] * betrag_c + g[j]) * (1 + 2 * einheit);
}

// What underflow in the exact products may lose: each step's operations at most 64 smallest
// subnormals, carried on to the end like the values. The fixed margin covers that at points up
// to 4 in size; beyond, the later steps multiply it by |c| each.
void unterlauf_verlust(int n, long double betrag_c, long double verlust[5])
{
    for (int j = 0; j <= n; ++j)
        verlust[j] = 32 * n * (n + 1) * LDBL_MIN;
    if (!(betrag_c > 4))
        return;
    long double weiter[5] = {};
    for (int i = 0; i < n; ++i)
        for (int j = n - 1; j >= i; --j)
            weiter[j] =
                ((weiter[j + 1] * betrag_c + weiter[j]) + 64 * LDBL_TRUE_MIN) * (1 + 2 * einheit);
    for (int j = 0; j <= n; ++j)
        verlust[j] += weiter[j] * (1 + 2 * einheit);
}

// The shift's passes 0 to letzter: after pass i the coefficient k[i] is final, so the passes up
// to m give k[0..m] as the whole shift does, operation for operation.
void verschieben(const long double* a, int n, Punkt c, int letzter, Punkt k[5])
{
    if (c.im == 0) {
        Doppelt b[5];
        for (int j = 0; j <= n; ++j)
            b[j] = {a[n - j], 0};
        for (int i = 0; i <= letzter; ++i)
            for (int j = n - 1; j >= i; --j)
                b[j] = mal_plus(b[j + 1], c.re, b[j]);
        for (int j = 0; j <= n; ++j)
            k[j] = {b[j].hoch + b[j].tief, 0};
    } else {
        DoppeltKomplex b[5];
        for (int j = 0; j <= n; ++j)
            b[j] = {{a[n - j], 0}, {0, 0}};
        for (int i = 0; i <= letzter; ++i)
            for (int j = n - 1; j >= i; --j)
                b[j] = mal_plus(b[j + 1], c, b[j]);
        for (int j = 0; j <= n; ++j)
            k[j] = {b[j].re.hoch + b[j].re.tief, b[j].im.hoch + b[j].im.tief};
    }
}

} // namespace

void taylor_anfang(const long double* a, int n, Punkt c, int m, Punkt k[5])
{
    verschieben(a, n, c, m < n ? m : n - 1, k);
}

Taylor taylor_bei(const long double* a, const long double* a_fehler, int n, Punkt c)
{
    // Lowest power first: b[j] belongs to t^j.
    long double groesse[5];
    long double stoerung[5];
    for (int j = 0; j <= n; ++j) {
        groesse[j] = fabsl(a[n - j]);
        stoerung[j] = a_fehler != nullptr ? a_fehler[n - j] : 0;
    }
    long double betrag_c = fabsl(c.re) + fabsl(c.im);
    betraege_verschieben(groesse, n, betrag_c);
    betraege_verschieben(stoerung, n, betrag_c);
    Taylor t{};
    t.n = n;
    // Each of the n(n + 1)/2 steps adds at most 13 u^2 (real) or 40 u^2 (complex) times a term
    // that the magnitudes bound, carried on to the end with the same non-negative factors; 16 and
    // 64 cover the factors 1 + u.
    int schritte = n * (n + 1) / 2;
    long double verlust[5];
    unterlauf_verlust(n, betrag_c, verlust);
    long double faktor = c.im == 0 ? 16 : 64;
    verschieben(a, n, c, n - 1, t.k);
    for (int j = 0; j <= n; ++j) {
        long double rundung = einheit * (fabsl(t.k[j].re) + fabsl(t.k[j].im)) +
                              faktor * einheit * einheit * schritte * groesse[j] + verlust[j];
        t.fehler[j] = (rundung + stoerung[j]) * (1 + 8 * einheit);
    }
    return t;
}

namespace {

// A value hoch + mitte + tief, for the shift in three times the working precision.
struct Dreifach {
    long double hoch, mitte, tief;
};

// a b + c d + y. The leading products and sums are split without error (two-term operations);
// only the sum of the smallest terms rounds, by at most 16 u times their moduli, which *fehler
// receives, so that the bound follows the values as they come (no a-priori factor).
Dreifach teil3(const Dreifach& a, long double b, const Dreifach& c, long double d,
               const Dreifach& y, long double* fehler)
{
    long double p0, e0, q0, g0, p1, e1, q1, g1, s, f1, s0, f2;
    zwei_produkt(a.hoch, b, p0, e0);
    zwei_produkt(c.hoch, d, q0, g0);
    zwei_produkt(a.mitte, b, p1, e1);
    zwei_produkt(c.mitte, d, q1, g1);
    zwei_summe(p0, q0, s, f1);
    zwei_summe(s, y.hoch, s0, f2);
    const long double mittlere[7] = {f1, f2, e0, g0, p1, q1, y.mitte};
    long double s1 = 0;
    long double s2 = 0;
    long double betraege = 0;
    for (long double x : mittlere) {
        long double summe, rest;
        zwei_summe(s1, x, summe, rest);
        s1 = summe;
        s2 += rest;
        betraege += fabsl(rest);
    }
    long double p2 = a.tief * b;
    long double q2 = c.tief * d;
    const long double kleine[5] = {e1, g1, p2, q2, y.tief};
    for (long double x : kleine) {
        s2 += x;
        betraege += fabsl(x);
    }
    *fehler = 16 * einheit * betraege * (1 + 2 * einheit);
    Dreifach r{};
    long double q;
    zwei_summe(s0, s1, r.hoch, q);
    zwei_summe(q, s2, r.mitte, r.tief);
    return r;
}

struct DreifachKomplex {
    Dreifach re, im;
};

Dreifach negativ(const Dreifach& x)
{
    return {-x.hoch, -x.mitte, -x.tief};
}

long double betrag1(const DreifachKomplex& x)
{
    return fabsl(x.re.hoch) + fabsl(x.re.mitte) + fabsl(x.re.tief) + fabsl(x.im.hoch) +
           fabsl(x.im.mitte) + fabsl(x.im.tief);
}

long double gerundet(const Dreifach& x)
{
    return x.hoch + (x.mitte + x.tief);
}

} // namespace

Taylor taylor_bei_dreifach(const long double* a, int n, Punkt c)
{
    DreifachKomplex b[5];
    long double schranke[5]; // of the rounding so far, carried on like the values
    for (int j = 0; j <= n; ++j) {
        b[j] = {{a[n - j], 0, 0}, {0, 0, 0}};
        schranke[j] = 0;
    }
    long double betrag_c = fabsl(c.re) + fabsl(c.im);
    for (int i = 0; i < n; ++i)
        for (int j = n - 1; j >= i; --j) {
            long double f_re = 0;
            long double f_im = 0;
            const DreifachKomplex& x = b[j + 1];
            DreifachKomplex neu{teil3(x.re, c.re, negativ(x.im), c.im, b[j].re, &f_re),
                                teil3(x.re, c.im, x.im, c.re, b[j].im, &f_im)};
            schranke[j] =
                ((schranke[j + 1] * betrag_c + schranke[j]) + (f_re + f_im)) * (1 + 4 * einheit);
            b[j] = neu;
        }
    Taylor t{};
    t.n = n;
    long double verlust[5];
    unterlauf_verlust(n, betrag_c, verlust);
    for (int j = 0; j <= n; ++j) {
        t.k[j] = {gerundet(b[j].re), gerundet(b[j].im)};
        // The final rounding of each part, and underflow in the exact products.
        long double rundung = 2 * einheit * (fabsl(t.k[j].re) + fabsl(t.k[j].im)) +
                              einheit * betrag1(b[j]) + verlust[j];
        t.fehler[j] = (schranke[j] + rundung) * (1 + 8 * einheit);
    }
    return t;
}

long double pellet_radius(const Taylor& t, int m)
{
    if (m < 1 || m > t.n)
        return HUGE_VALL;
    long double oben[5]; // upper bounds of |k_j|, by the 1-norm
    for (int j = 0; j <= t.n; ++j)
        oben[j] = (fabsl(t.k[j].re) + fabsl(t.k[j].im) + t.fehler[j]) * (1 + 2 * einheit);
    // A lower bound of |k_m|; the square root is within 2 units of its last bit.
    const Punkt& km = t.k[m];
    long double betrag_km =
        km.im == 0 ? fabsl(km.re) : sqrtl(km.re * km.re + km.im * km.im) * (1 - 4 * einheit);
    long double unten = (betrag_km - t.fehler[m]) * (1 - 2 * einheit);
    if (!(unten > 0))
        return HUGE_VALL;
    // Each lower term may take 1 / (2n) of the leading one at the start radius; the search then
    // widens the radius in steps of a quarter.
    long double r = 0;
    for (int j = 0; j < m; ++j)
        if (oben[j] > 0)
            r = fmaxl(r, wurzel(2 * t.n * oben[j] / unten, m - j));
    if (r == 0)
        return HUGE_VALL; // the lower terms vanish: a root at exactly 0, found elsewhere
    for (int versuch = 0; versuch < 48; ++versuch, r *= 1.25L) {
        // |k_m| r^m > sum of |k_j| r^j over j != m, with roundings against the test.
        long double potenz = 1;
        long double rest = 0;
        long double fuehrend = 0;
        for (int j = 0; j <= t.n; ++j) {
            if (j == m)
                fuehrend = unten * potenz;
            else
                rest += oben[j] * potenz;
            potenz *= r;
        }
        if (!std::isfinite(rest))
            return HUGE_VALL;
        if (fuehrend * (1 - 4 * t.n * einheit) > rest * (1 + 4 * t.n * einheit))
            return r;
    }
    return HUGE_VALL;
}

} // namespace quartic::pellet

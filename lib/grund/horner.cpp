// The compensated Horner scheme for real coefficients and complex arguments.
#include "grund/horner.h"

#include <cfloat>
#include <cmath>

#include "grund/fehlerfrei.h"
#include "grund/grenzen.h"
#include "grund/namensraeume.h"

namespace quartic::grund {

namespace {

// gamma_m = m u / (1 - m u), the bound of m successive roundings.
long double gamma(int m)
{
    return (m * einheit) / (1 - m * einheit);
}

// The same products and sums as kmult and kadd, inlined: this is the inner loop of the solver.
inline Punkt mal(Punkt x, Punkt y)
{
    return {(x.re * y.re) - (x.im * y.im), (x.re * y.im) + (x.im * y.re)};
}

inline Punkt plus(Punkt x, Punkt y)
{
    return {x.re + y.re, x.im + y.im};
}

// The error of p'(x) from the plain recurrence d = d x + h on the plain Horner values h. A step
// of either recurrence rounds three times on the 1-norms of its terms, so each h is off by at most
// gamma(3n) times the same step of Horner for |k| at |x|, and the derivative by at most
// (gamma(3n) + n gamma(3)) <= 2.01 gamma(3n) times that Horner's derivative, groesse_ableitung.
// Three times gamma(3n) also covers the roundings of groesse_ableitung itself.
long double ableitung_schranke(int n, long double groesse_ableitung)
{
    return 3 * gamma(3 * n) * groesse_ableitung + 256 * (n + 1) * LDBL_MIN;
}

} // namespace

namespace {

// The same for a real argument: one exact product and one exact sum per step.
Hornerwert horner_kompensiert_reell(const long double* k, int n, long double x)
{
    long double h = k[0];
    long double dp = 0;
    long double korrektur = 0;
    long double groesse = fabsl(k[0]);
    long double groesse_ableitung = 0;
    long double betrag_x = fabsl(x);
    const Geteilt xg = geteilt(x);
    for (int i = 1; i <= n; ++i) {
        dp = dp * x + h;
        groesse_ableitung = groesse_ableitung * betrag_x + groesse;
        long double p, e, s, f;
        zwei_produkt(geteilt(h), xg, p, e);
        zwei_summe(p, k[i], s, f);
        h = s;
        korrektur = korrektur * x + (e + f);
        groesse = groesse * betrag_x + fabsl(k[i]);
    }
    long double wert = h + korrektur;
    // As for a complex argument below, with fewer roundings per step.
    long double schranke = einheit * fabsl(wert) +
                           6 * n * einheit * gamma(3 * n + 4) * groesse * 2 +
                           256 * (n + 1) * LDBL_MIN;
    return {
        {wert, 0}, {dp, 0}, schranke * (1 + 8 * einheit), ableitung_schranke(n, groesse_ableitung)};
}

} // namespace

Hornerwert horner_kompensiert(const long double* k, int n, Punkt x)
{
    if (x.im == 0)
        return horner_kompensiert_reell(k, n, x.re);
    Punkt h{k[0], 0};
    Punkt dp{0, 0};
    Punkt korrektur{0, 0};
    long double groesse = fabsl(k[0]); // Horner of |k| at |x| (1-norms)
    long double groesse_ableitung = 0; // its derivative
    long double betrag_x = betrag1(x);
    const Geteilt xre = geteilt(x.re);
    const Geteilt xim = geteilt(x.im);
    for (int i = 1; i <= n; ++i) {
        dp = plus(mal(dp, x), h);
        groesse_ableitung = groesse_ableitung * betrag_x + groesse;
        // h*x + k[i] = neu + (e_re, e_im) exactly, the error made of the terms below.
        long double p1, e1, p2, e2, p3, e3, p4, e4, s1, f1, s2, f2, s3, f3;
        Geteilt hre = geteilt(h.re);
        Geteilt him = geteilt(h.im);
        zwei_produkt(hre, xre, p1, e1);
        zwei_produkt(him, xim, p2, e2);
        zwei_produkt(hre, xim, p3, e3);
        zwei_produkt(him, xre, p4, e4);
        zwei_summe(p1, -p2, s1, f1);
        zwei_summe(s1, k[i], s2, f2);
        zwei_summe(p3, p4, s3, f3);
        Punkt fehler{((e1 - e2) + f1) + f2, (e3 + e4) + f3};
        h = Punkt{s2, s3};
        korrektur = plus(mal(korrektur, x), fehler);
        groesse = groesse * betrag_x + fabsl(k[i]);
    }
    Punkt wert{h.re + korrektur.re, h.im + korrektur.im};
    // p(x) = h + sum of the exact error terms e_i times x^(n-i). Each e_i is made of the
    // roundings of three products and three sums of step i, so |e_i| <= 3u (|h||x| + |k_i|)
    // (1-norms, up to factors 1 + O(u)), and sum |e_i| |x|^(n-i) <= 3u n groesse. Forming e_i and
    // evaluating the correction rounds at most 3n + 4 times on each term: the correction is off by
    // at most gamma(3n + 4) 3u n groesse. The bound takes twice that, plus the rounding of the
    // last sum and a margin for underflow in the exact products.
    long double schranke = einheit * betrag1(wert) +
                           6 * n * einheit * gamma(3 * n + 4) * groesse * 2 +
                           256 * (n + 1) * LDBL_MIN;
    return {wert, dp, schranke * (1 + 8 * einheit), ableitung_schranke(n, groesse_ableitung)};
}

} // namespace quartic::grund

// Plain and compensated Horner schemes for real coefficients and complex arguments.
#include "horner.h"

#include <cfloat>
#include <cmath>

namespace {

constexpr long double einheit = LDBL_EPSILON / 2; // unit roundoff of the 64-bit significand

// gamma_m = m u / (1 - m u), the bound of m successive roundings.
long double gamma(int m)
{
    return (m * einheit) / (1 - m * einheit);
}

// The same products and sums as kmult and kadd, inlined: this is the inner loop of the solver.
inline komplex mal(komplex x, komplex y)
{
    return {(x.re * y.re) - (x.im * y.im), (x.re * y.im) + (x.im * y.re)};
}

inline komplex plus(komplex x, komplex y)
{
    return {x.re + y.re, x.im + y.im};
}

long double betrag1(komplex z)
{
    return fabsl(z.re) + fabsl(z.im);
}

// a + b = s + f exactly (Knuth's TwoSum; exact even with gradual underflow).
void zwei_summe(long double a, long double b, long double& s, long double& f)
{
    s = a + b;
    long double b_ = s - a;
    long double a_ = s - b_;
    f = (a - a_) + (b - b_);
}

// a = hoch + tief with 32 significant bits in each (Veltkamp's splitting for 64 bits).
void teile(long double a, long double& hoch, long double& tief)
{
    constexpr long double faktor = 4294967297.0L; // 2^32 + 1
    long double c = faktor * a;
    hoch = c - (c - a);
    tief = a - hoch;
}

// a * b = p + e exactly, unless the parts underflow (Dekker's product).
void zwei_produkt(long double a, long double b, long double& p, long double& e)
{
    p = a * b;
    long double ah, al, bh, bl;
    teile(a, ah, al);
    teile(b, bh, bl);
    e = (((ah * bh - p) + ah * bl) + al * bh) + al * bl;
}

} // namespace

Hornerwert horner(const long double* k, int n, komplex x)
{
    komplex p{k[0], 0};
    komplex dp{0, 0};
    long double betrag_x = betrag1(x);
    long double groesse = fabsl(k[0]);
    for (int i = 1; i <= n; ++i) {
        dp = plus(mal(dp, x), p);
        p = plus(mal(p, x), komplex{k[i], 0});
        groesse = groesse * betrag_x + fabsl(k[i]);
    }
    // Each step rounds at most three times per part, in the 1-norm.
    return {p, dp, 2 * gamma(3 * n + 1) * groesse};
}

Hornerwert horner_kompensiert(const long double* k, int n, komplex x)
{
    komplex h{k[0], 0};
    komplex dp{0, 0};
    komplex korrektur{0, 0};
    // Horner of |error terms| at |x| (1-norms), for the bound of the correction's own rounding.
    long double fehlergroesse = 0;
    long double betrag_x = betrag1(x);
    for (int i = 1; i <= n; ++i) {
        dp = plus(mal(dp, x), h);
        // h*x + k[i] = neu + (e_re, e_im) exactly, the error made of the terms below.
        long double p1, e1, p2, e2, p3, e3, p4, e4, s1, f1, s2, f2, s3, f3;
        zwei_produkt(h.re, x.re, p1, e1);
        zwei_produkt(h.im, x.im, p2, e2);
        zwei_produkt(h.re, x.im, p3, e3);
        zwei_produkt(h.im, x.re, p4, e4);
        zwei_summe(p1, -p2, s1, f1);
        zwei_summe(s1, k[i], s2, f2);
        zwei_summe(p3, p4, s3, f3);
        komplex fehler{((e1 - e2) + f1) + f2, (e3 + e4) + f3};
        long double terme =
            fabsl(e1) + fabsl(e2) + fabsl(f1) + fabsl(f2) + fabsl(e3) + fabsl(e4) + fabsl(f3);
        h = komplex{s2, s3};
        korrektur = plus(mal(korrektur, x), fehler);
        fehlergroesse = fehlergroesse * betrag_x + (betrag1(fehler) + terme);
    }
    komplex wert{h.re + korrektur.re, h.im + korrektur.im};
    // p(x) = h + sum of the exact error terms times powers of x. Rounding of the last sum, plus
    // the rounding of forming and evaluating the error terms (at most 3n + 4 roundings each,
    // doubled for the rounding of fehlergroesse itself), plus a margin for underflow in the
    // exact products.
    long double schranke =
        einheit * betrag1(wert) + 2 * gamma(3 * n + 4) * fehlergroesse + 256 * (n + 1) * LDBL_MIN;
    return {wert, dp, schranke * (1 + 8 * einheit)};
}

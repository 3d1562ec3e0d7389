// The compensated Horner scheme for real coefficients and complex arguments.
#include "horner.h"

#include <cfloat>
#include <cmath>

#include "fehlerfrei.h"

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

Hornerwert horner_kompensiert(const long double* k, int n, komplex x)
{
    if (x.im == 0)
        return horner_kompensiert_reell(k, n, x.re);
    komplex h{k[0], 0};
    komplex dp{0, 0};
    komplex korrektur{0, 0};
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
        komplex fehler{((e1 - e2) + f1) + f2, (e3 + e4) + f3};
        h = komplex{s2, s3};
        korrektur = plus(mal(korrektur, x), fehler);
        groesse = groesse * betrag_x + fabsl(k[i]);
    }
    komplex wert{h.re + korrektur.re, h.im + korrektur.im};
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

namespace {

constexpr double einheit_d = DBL_EPSILON / 2;
constexpr double unterlauf_d = 0x1p-1000; // covers every underflow of the double scheme

// An upper bound of gamma_m without a division: m u / (1 - m u) <= m u (1 + 2^-40) while
// m u <= 2^-41, which holds for every degree here (m <= 16).
double gamma_d(int m)
{
    return m * einheit_d * (1 + 0x1p-40);
}

// The bounds as for extended precision, with the low parts of the coefficients among the error
// terms: each e_i is then at most 4u (|h||x| + |k_i|), and twice the bound of the correction
// covers that as above. The derivative is that of hoch, off by at most u times groesse_ableitung
// for the low parts.
HornerwertD mit_schranken(double re, double im, double dre, double dim, double groesse,
                          double groesse_ableitung, int n)
{
    double schranke = einheit_d * (std::fabs(re) + std::fabs(im)) +
                      16 * n * einheit_d * gamma_d(3 * n + 4) * groesse + unterlauf_d;
    double ableitung = 4 * gamma_d(3 * n) * groesse_ableitung + unterlauf_d;
    return {re, im, dre, dim, schranke * (1 + 8 * einheit_d), ableitung};
}

// a * b = p + e exactly (unless the parts underflow): with a fused multiply-add where the
// processor has one, else Dekker's product on the split factors.
template <bool mit_fma>
inline __attribute__((always_inline)) void produkt(double a, const GeteiltD& b, double& p,
                                                   double& e)
{
    if constexpr (mit_fma) {
        p = a * b.wert;
        e = __builtin_fma(a, b.wert, -p);
    } else {
        zwei_produkt(geteilt(a), b, p, e);
    }
}

template <bool mit_fma>
inline __attribute__((always_inline)) HornerwertD
horner_doppelt_reell(const double* hoch, const double* tief, int n, double x)
{
    double h = hoch[0];
    double korrektur = tief[0];
    double dp = 0;
    double groesse = std::fabs(hoch[0]) + std::fabs(tief[0]);
    double groesse_ableitung = 0;
    double betrag_x = std::fabs(x);
    const GeteiltD xg = geteilt(x);
    for (int i = 1; i <= n; ++i) {
        dp = dp * x + h;
        groesse_ableitung = groesse_ableitung * betrag_x + groesse;
        double p, e, s, f;
        produkt<mit_fma>(h, xg, p, e);
        zwei_summe(p, hoch[i], s, f);
        h = s;
        korrektur = korrektur * x + ((e + f) + tief[i]);
        groesse = groesse * betrag_x + (std::fabs(hoch[i]) + std::fabs(tief[i]));
    }
    return mit_schranken(h + korrektur, 0, dp, 0, groesse, groesse_ableitung, n);
}

template <bool mit_fma>
inline __attribute__((always_inline)) HornerwertD
horner_doppelt(const double* hoch, const double* tief, int n, double re, double im)
{
    if (im == 0)
        return horner_doppelt_reell<mit_fma>(hoch, tief, n, re);
    double hre = hoch[0], him = 0;
    double kre = tief[0], kim = 0;
    double dre = 0, dim = 0;
    double groesse = std::fabs(hoch[0]) + std::fabs(tief[0]);
    double groesse_ableitung = 0;
    double betrag_x = std::fabs(re) + std::fabs(im);
    const GeteiltD xre = geteilt(re);
    const GeteiltD xim = geteilt(im);
    for (int i = 1; i <= n; ++i) {
        double neu_dre = (dre * re - dim * im) + hre;
        double neu_dim = (dre * im + dim * re) + him;
        dre = neu_dre, dim = neu_dim;
        groesse_ableitung = groesse_ableitung * betrag_x + groesse;
        double p1, e1, p2, e2, p3, e3, p4, e4, s1, f1, s2, f2, s3, f3;
        produkt<mit_fma>(hre, xre, p1, e1);
        produkt<mit_fma>(him, xim, p2, e2);
        produkt<mit_fma>(hre, xim, p3, e3);
        produkt<mit_fma>(him, xre, p4, e4);
        zwei_summe(p1, -p2, s1, f1);
        zwei_summe(s1, hoch[i], s2, f2);
        zwei_summe(p3, p4, s3, f3);
        double fre = (((e1 - e2) + f1) + f2) + tief[i];
        double fim = (e3 + e4) + f3;
        double neu_kre = (kre * re - kim * im) + fre;
        double neu_kim = (kre * im + kim * re) + fim;
        kre = neu_kre, kim = neu_kim;
        hre = s2, him = s3;
        groesse = groesse * betrag_x + (std::fabs(hoch[i]) + std::fabs(tief[i]));
    }
    return mit_schranken(hre + kre, him + kim, dre, dim, groesse, groesse_ableitung, n);
}

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("fma"))) HornerwertD horner_mit_fma(const double* hoch, const double* tief,
                                                          int n, double re, double im)
{
    return horner_doppelt<true>(hoch, tief, n, re, im);
}
#endif

} // namespace

HornerwertD horner_kompensiert(const double* hoch, const double* tief, int n, double re, double im)
{
#if defined(__x86_64__) && defined(__GNUC__)
    if (__builtin_cpu_supports("fma"))
        return horner_mit_fma(hoch, tief, n, re, im);
#endif
    return horner_doppelt<false>(hoch, tief, n, re, im);
}

HornerwertD horner_kompensiert_ohne_fma(const double* hoch, const double* tief, int n, double re,
                                        double im)
{
    return horner_doppelt<false>(hoch, tief, n, re, im);
}

namespace {

inline Paar betrag(Paar v)
{
    return Paar{std::fabs(v[0]), std::fabs(v[1])};
}

template <bool mit_fma>
inline __attribute__((always_inline)) void produkt(Paar a, Paar b, Paar b_hoch, Paar b_tief,
                                                   Paar& p, Paar& e)
{
    p = a * b;
    if constexpr (mit_fma) {
        e = Paar{__builtin_fma(a[0], b[0], -p[0]), __builtin_fma(a[1], b[1], -p[1])};
    } else {
        Paar c = 134217729.0 * a; // Veltkamp's splitting, as for one double
        Paar a_hoch = c - (c - a);
        Paar a_tief = a - a_hoch;
        e = (((a_hoch * b_hoch - p) + a_hoch * b_tief) + a_tief * b_hoch) + a_tief * b_tief;
    }
}

// The bounds of mit_schranken for real points, lane by lane.
HornerwertPaar mit_schranken(Paar wert, Paar dp, Paar groesse, Paar groesse_ableitung, int n)
{
    Paar schranke =
        einheit_d * betrag(wert) + 16 * n * einheit_d * gamma_d(3 * n + 4) * groesse + unterlauf_d;
    Paar ableitung = 4 * gamma_d(3 * n) * groesse_ableitung + unterlauf_d;
    return {wert, dp, schranke * (1 + 8 * einheit_d), ableitung};
}

template <bool mit_fma>
inline __attribute__((always_inline)) HornerwertPaar horner_paar(const double* hoch,
                                                                 const double* tief, int n, Paar x)
{
    Paar h = Paar{hoch[0], hoch[0]};
    Paar korrektur = Paar{tief[0], tief[0]};
    Paar dp = Paar{0, 0};
    double groesse0 = std::fabs(hoch[0]) + std::fabs(tief[0]);
    Paar groesse = Paar{groesse0, groesse0};
    Paar groesse_ableitung = Paar{0, 0};
    Paar betrag_x = betrag(x);
    Paar x_hoch{0, 0}, x_tief{0, 0};
    if constexpr (!mit_fma) {
        Paar c = 134217729.0 * x;
        x_hoch = c - (c - x);
        x_tief = x - x_hoch;
    }
    for (int i = 1; i <= n; ++i) {
        dp = dp * x + h;
        groesse_ableitung = groesse_ableitung * betrag_x + groesse;
        Paar p, e;
        produkt<mit_fma>(h, x, x_hoch, x_tief, p, e);
        // TwoSum of p and hoch[i], lane by lane.
        Paar k = Paar{hoch[i], hoch[i]};
        Paar s = p + k;
        Paar k_ = s - p;
        Paar p_ = s - k_;
        Paar f = (p - p_) + (k - k_);
        h = s;
        korrektur = korrektur * x + ((e + f) + tief[i]);
        double b = std::fabs(hoch[i]) + std::fabs(tief[i]);
        groesse = groesse * betrag_x + b;
    }
    return mit_schranken(h + korrektur, dp, groesse, groesse_ableitung, n);
}

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("fma"))) HornerwertPaar horner_paar_mit_fma(const double* hoch,
                                                                  const double* tief, int n, Paar x)
{
    return horner_paar<true>(hoch, tief, n, x);
}
#endif

} // namespace

HornerwertPaar horner_kompensiert_paar(const double* hoch, const double* tief, int n, Paar x)
{
#if defined(__x86_64__) && defined(__GNUC__)
    if (__builtin_cpu_supports("fma"))
        return horner_paar_mit_fma(hoch, tief, n, x);
#endif
    return horner_paar<false>(hoch, tief, n, x);
}

HornerwertPaar horner_kompensiert_paar_ohne_fma(const double* hoch, const double* tief, int n,
                                                Paar x)
{
    return horner_paar<false>(hoch, tief, n, x);
}

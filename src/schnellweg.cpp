// The quick way: closed form, Newton's method in double precision, one proven step per root.
#include "schnellweg.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "bits.h"
#include "horner.h"
#include "horner_doppelt.h"
#include "lange_bits.h"

// The vector templates are always inlined, also into the step compiled for four lanes: no call
// passes a 32-byte vector, and GCC's note on the ABI of such calls does not apply (it is given
// where the templates are instantiated, at the end of this file).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

namespace {

constexpr long double einheit = LDBL_EPSILON / 2;

struct Zahl {
    double re, im;
};

// Approximations of the four roots: a real root stands for itself, a root with a positive
// imaginary part for itself and its mirror image.
struct Naeherungen {
    Zahl z[4];
    int anzahl;
};

// c[0] + c[1] s + ... + c[7] s^7 by Estrin's scheme: pairs, then pairs of pairs, which makes
// the chain of dependent operations half as long as Horner's.
double estrin7(const double c[8], double s)
{
    double s2 = s * s;
    double s4 = s2 * s2;
    double unten = (c[0] + c[1] * s) + (c[2] + c[3] * s) * s2;
    double oben = (c[4] + c[5] * s) + (c[6] + c[7] * s) * s2;
    return unten + oben * s4;
}

// cos(acos(x) / 3) for -1 <= x <= 1 to within 3e-8: as a function of sqrt((1 + x) / 2) it is
// smooth on [0, 1], and a polynomial of degree 7 (Chebyshev fit) is cheaper than acos and cos.
double drittelwinkel(double x)
{
    static constexpr double c[8] = {0.7660444618369809,     0.24740906110445648,
                                    -0.015509785929322754,  0.0024665193755859594,
                                    -0.0005011771496420769, 0.00011560417460256574,
                                    -3.347841942273035e-05, 8.809658117513134e-06};
    return estrin7(c, 2 * std::sqrt((1 + x) / 2) - 1);
}

// 2^e (-1022 <= e <= 1023), negative where vorzeichen holds the sign bit.
double zweihoch_doppelt(int e, std::uint64_t vorzeichen = 0)
{
    std::uint64_t bits = (static_cast<std::uint64_t>(e + 1023) << 52) | vorzeichen;
    double potenz = 0;
    std::memcpy(&potenz, &bits, sizeof bits);
    return potenz;
}

// The real cube root of x to within 4e-8 of it: the exponent divided by 3, the rest from 2^(j/3)
// and a polynomial of degree 7 (Chebyshev fit on [1, 2]). Cheaper than cbrt; the Newton step
// that follows gives the root of the resolvent to full precision.
double kubikwurzel(double x)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    int feld = static_cast<int>((bits >> 52) & 0x7ff);
    if (feld == 0 || feld == 0x7ff) // 0, subnormal, infinite or NaN
        return std::cbrt(x);
    unsigned int verschoben = static_cast<unsigned int>(feld + 2046); // 3 (e + 1023), e >= -1022
    int k = static_cast<int>(verschoben / 3) - 1023;
    unsigned int j = verschoben % 3;
    static constexpr double dritte_wurzeln[3] = {1.0, 1.2599210498948732, 1.5874010519681994};
    std::uint64_t m_bits = (bits & lange_bits::bruchbits) | (std::uint64_t{1023} << 52);
    double m = 0; // in [1, 2)
    std::memcpy(&m, &m_bits, sizeof m);
    static constexpr double c[8] = {
        1.1447142681502123,    0.2543809281746823,    -0.05653236631600104,  0.020938568834884957,
        -0.009240756147613764, 0.0045124320602107325, -0.002756892361740813, 0.0014999374772160568};
    double w = estrin7(c, m - 1.5);
    return w * dritte_wurzeln[j] * zweihoch_doppelt(k, bits & lange_bits::vorzeichenbit);
}

// The largest real root of the resolvent u^3 + 2 p u^2 + (p^2 - 4 r) u - q^2 (Cardano's formula,
// or the trigonometric one for three real roots), polished by a Newton step. With u = t - 2p/3 it
// is t^3 + P t + Q, whose coefficients come straight from p, q and r: shorter chains, and no
// cancellation of the terms in p^2.
double resolvente(double p, double q, double r)
{
    double b = 2 * p;
    double c = p * p - 4 * r;
    double d = -q * q;
    double b3 = b * (1.0 / 3);
    double p_t = -(p * p * (1.0 / 3) + 4 * r);
    double q_t = p * (r * (8.0 / 3) - p * p * (2.0 / 27)) - q * q;
    double p3 = p_t * (1.0 / 3);
    double diskriminante = (q_t / 2) * (q_t / 2) + p3 * p3 * p3;
    double t = 0;
    if (diskriminante > 0) {
        double w = kubikwurzel(-q_t / 2 - std::copysign(std::sqrt(diskriminante), q_t));
        t = w != 0 ? w - p_t / (3 * w) : 0;
    } else if (p_t < 0) {
        double m = std::sqrt(-p3);
        double m3 = std::sqrt(-(p3 * p3 * p3)); // m^3, not waiting for m
        // std::min and std::max, not fmin and fmax (calls): a NaN goes to 1 as with those.
        double kosinus = std::max(-1.0, std::min(1.0, -q_t / (2 * m3)));
        t = 2 * m * drittelwinkel(kosinus);
    }
    double u = t - b3;
    double u2 = u * u; // shorter chains than Horner's
    double f = (u + b) * u2 + (c * u + d);
    double ableitung = 3 * u2 + (2 * b * u + c);
    return ableitung != 0 ? u - f / ableitung : u;
}

// The roots of x^2 + b x + c, with no branch on the sign of the discriminant (it is random):
// both forms are computed, and the second real root is written even for a complex pair (z[4] has
// room for it, and anzahl leaves it out).
void quadratisch(double b, double c, Naeherungen& n)
{
    double diskriminante = b * b - 4 * c;
    double w = std::sqrt(std::fabs(diskriminante));
    double x1 = -(b + std::copysign(w, b)) / 2;
    double x2 = x1 != 0 ? c / x1 : 0;
    bool reell = diskriminante >= 0;
    n.z[n.anzahl] = {reell ? x1 : -b / 2, reell ? 0 : w / 2};
    n.z[n.anzahl + 1] = {x2, 0};
    n.anzahl += reell ? 2 : 1;
}

// Ferrari's way for x^4 + a x^3 + b x^2 + c x + d: the depressed quartic y^4 + p y^2 + q y + r
// (x = y - a/4) is the product of y^2 + s y + t and y^2 - s y + v, where s^2 is the largest root
// of the resolvent cubic. Back in x, the factor with the larger constant term is the accurate one;
// the other one follows from it and the two lowest coefficients, which keeps small roots next to
// large ones.
Naeherungen geschlossen(double a, double b, double c, double d)
{
    double a2 = a * a;
    double p = b - 0.375 * a2;
    double q = c - 0.5 * a * b + 0.125 * a2 * a;
    double r = d - 0.25 * a * c + 0.0625 * a2 * b - (3.0 / 256) * a2 * a2;
    double u = std::max(0.0, resolvente(p, q, r)); // NaN: 0
    double s = std::sqrt(u);
    double t = 0;
    double v = 0;
    if (s > 0) {
        t = (p + u - q / s) / 2;
        v = (p + u + q / s) / 2;
    } else { // q = 0: (y^2 + t)(y^2 + v) with t + v = p and t v = r
        double w = std::sqrt(std::max(0.0, p * p - 4 * r));
        v = (p + std::copysign(w, p)) / 2;
        t = v != 0 ? r / v : 0;
    }
    // (x^2 + g1 x + h1)(x^2 + g2 x + h2); the factor with the larger constant term (chosen
    // without a branch) is kept, the other one rebuilt from it.
    double g1 = a / 2 + s;
    double h1 = a2 / 16 + s * a / 4 + t;
    double g2 = a / 2 - s;
    double h2 = a2 / 16 - s * a / 4 + v;
    bool erster = std::fabs(h1) >= std::fabs(h2);
    double g_gross = erster ? g1 : g2;
    double h_gross = erster ? h1 : h2;
    double g_klein = erster ? g2 : g1;
    double h_klein = erster ? h2 : h1;
    if (h_gross != 0) {
        double kehrwert = 1 / h_gross;
        h_klein = d * kehrwert;
        g_klein = (c - g_gross * h_klein) * kehrwert;
    }
    Naeherungen n{};
    quadratisch(g_gross, h_gross, n);
    quadratisch(g_klein, h_klein, n);
    return n;
}

// Newton's method on the monic polynomial in double precision until the step is small.
void newton_reell(const double m[4], double& x, int schritte)
{
    for (int schritt = 0; schritt < schritte; ++schritt) {
        double f = 1, d = 0;
        for (int i = 0; i < 4; ++i) {
            d = d * x + f;
            f = f * x + m[i];
        }
        if (d == 0 || !std::isfinite(d))
            return;
        double s = f / d;
        x -= s;
        if (std::fabs(s) <= 0x1p-40 * std::fabs(x))
            return;
    }
}

void newton(const double m[4], Zahl& z, int schritte)
{
    if (z.im == 0) {
        newton_reell(m, z.re, schritte);
        return;
    }
    for (int schritt = 0; schritt < schritte; ++schritt) {
        double f_re = 1, f_im = 0, d_re = 0, d_im = 0;
        for (int i = 0; i < 4; ++i) {
            double dr = d_re * z.re - d_im * z.im + f_re;
            double di = d_re * z.im + d_im * z.re + f_im;
            double fr = f_re * z.re - f_im * z.im + m[i];
            double fi = f_re * z.im + f_im * z.re;
            d_re = dr, d_im = di, f_re = fr, f_im = fi;
        }
        double n = d_re * d_re + d_im * d_im;
        if (!(n > 0) || !std::isfinite(n))
            return;
        double kehrwert = 1 / n;
        double s_re = (f_re * d_re + f_im * d_im) * kehrwert;
        double s_im = (f_im * d_re - f_re * d_im) * kehrwert;
        z.re -= s_re;
        z.im -= s_im;
        if (std::fabs(s_re) + std::fabs(s_im) <= 0x1p-40 * (std::fabs(z.re) + std::fabs(z.im)))
            return;
    }
}

// Horner's scheme for the bounds f at s >= 0, and for its derivative (in either precision, and
// for two points at once).
template <typename Zahlart, typename Stelle>
inline __attribute__((always_inline)) Stelle fehler_bei(const Zahlart f[5], Stelle s)
{
    return (((f[0] * s + f[1]) * s + f[2]) * s + f[3]) * s + f[4];
}

template <typename Zahlart, typename Stelle>
inline __attribute__((always_inline)) Stelle fehler_ableitung_bei(const Zahlart f[5], Stelle s)
{
    return ((4 * f[0] * s + 3 * f[1]) * s + 2 * f[2]) * s + f[3];
}

// The polynomial on the scale of its roots (see skaliere), in extended precision and as pairs
// of doubles; the bounds rounded up to doubles.
struct Skaliert {
    double hoch[5], tief[5], betrag[5], fd[5];
    int sigma;
    long double zurueck, hin; // 2^sigma and 2^-sigma
};

struct Schritt {
    Einschluss kreis;
    double anteil_des_starts; // the part of the radius owed to the distance of the start
    Zahl mitte;               // the centre to within 2^-52 of its size (1-norm)
    double radius;            // at least kreis.radius
};

// A double no smaller than x >= 0.
double aufgerundet(long double x)
{
    double d = static_cast<double>(x);
    return d < x ? std::nextafter(d, INFINITY) : d;
}

// One proven step from x0 (Krawczyk). With c close to 1/p'(x0), g(z) = z - c p(z) maps the disk
// D = D(x0, R) into D(g(x0), q R), where q bounds |1 - c p'(z)| on D, and g(x0) lies within e of
// the computed x1 = x0 - c p(x0). If |x1 - x0| + e + q R < R, g maps D into itself as a
// contraction: D holds exactly one root, a simple one, and it lies within e + q R of x1. The same
// holds for every polynomial within the bounds f, whose values and derivatives add to e and q.
// 1-norms bound moduli throughout.
// (Kept out of the way of the quick way's code, which then takes fewer cache lines, like the
// other functions that are not inlined or marked cold.)
__attribute__((noinline)) bool krawczyk(const long double k[5], const long double f[5], komplex x0,
                                        Schritt& aus)
{
    Hornerwert h = horner_kompensiert(k, 4, x0);
    komplex d = h.ableitung;
    long double nenner = d.re * d.re + d.im * d.im;
    if (!(nenner > 0) || !std::isfinite(nenner))
        return false;
    // Each part of c is within gamma(3) of that of 1/d, so |1 - c d| <= gamma(3) < 4u.
    komplex c{d.re / nenner, -d.im / nenner};
    komplex schritt{c.re * h.wert.re - c.im * h.wert.im, c.re * h.wert.im + c.im * h.wert.re};
    komplex x1{x0.re - schritt.re, x0.im - schritt.im};
    long double betrag_x0 = betrag1(x0);
    long double betrag_c = betrag1(c);
    // p(x0) is off by at most h.fehler plus the bounds at |x0|, the product c p(x0) by at most
    // gamma(2) of |c| |p(x0)|, each part of the difference by half a unit of x1, and by no more
    // than the part of the step (x0 itself was a candidate of the rounding).
    long double rundung = std::min(einheit * fabsl(x1.re), fabsl(schritt.re)) +
                          std::min(einheit * fabsl(x1.im), fabsl(schritt.im));
    long double e = (betrag_c * (h.fehler + fehler_bei(f, betrag_x0)) +
                     3 * einheit * betrag_c * betrag1(h.wert) + rundung) *
                    (1 + 32 * einheit);
    long double weg = betrag1({x1.re - x0.re, x1.im - x0.im});
    long double R = 2 * (weg + e);
    // On D, |p''| is at most |k|'s second derivative at s, and |p'(z) - p'(x0)| <= R times that.
    long double s = betrag_x0 + R;
    long double zweite = (12 * fabsl(k[0]) * s + 6 * fabsl(k[1])) * s + 2 * fabsl(k[2]);
    long double q =
        (4 * einheit + betrag_c * (h.ableitung_fehler + zweite * R + fehler_ableitung_bei(f, s))) *
        (1 + 32 * einheit);
    long double rest = q * R;
    long double links = (weg + e + rest) * (1 + 32 * einheit);
    if (!(links < R) || !std::isfinite(R) || !(q < 0.5L))
        return false;
    // A root can lie on the rim of the proven disk (when x1 = x0, at the distance of the step).
    // 2^-80 of its size keeps it off by more than a check in quadruple precision can err, even
    // next to a close root.
    long double radius = (e + rest) * (1 + 32 * einheit) + 0x1p-80L * betrag1(x1);
    aus = {{x1, radius},
           static_cast<double>(rest),
           {static_cast<double>(x1.re), static_cast<double>(x1.im)},
           aufgerundet(radius)};
    return true;
}

using horner_doppelt::betrag;
using horner_doppelt::kleiner;
using lange_bits::differenz_bits;
using lange_bits::LangeBits;
using lange_bits::Sechzehn;
using lange_bits::setze;
using lange_bits::skaliert_bits;

// The step in double precision from two or four double points y0 = re + i im at once, lane by
// lane, the same test with the bounds of the double scheme; gelungen[j] tells whether lane j
// passed it. Only the new centres are formed in extended precision, for the first spuren lanes.
template <bool mit_fma, typename V>
inline __attribute__((always_inline)) void
krawczyk_spuren(const Skaliert& p, V re, V im, int spuren, Schritt aus[], bool gelungen[])
{
    constexpr double u = DBL_EPSILON / 2;
    constexpr double u_lang = LDBL_EPSILON / 2;
    Hornerwerte<V> h = horner_doppelt::horner_spuren<mit_fma>(p.hoch, p.tief, 4, re, im);
    V nenner = h.ableitung_re * h.ableitung_re + h.ableitung_im * h.ableitung_im;
    // Each part of c is within gamma(4) of that of 1/d, so |1 - c d| <= gamma(4) < 5u (with
    // nenner far from underflow, checked below).
    V kehrwert = 1 / nenner;
    V c_re = h.ableitung_re * kehrwert;
    V c_im = -h.ableitung_im * kehrwert;
    V s_re = c_re * h.wert_re - c_im * h.wert_im;
    V s_im = c_re * h.wert_im + c_im * h.wert_re;
    V betrag_y0 = betrag(re) + betrag(im);
    V betrag_s = betrag(s_re) + betrag(s_im);
    V betrag_c = betrag(c_re) + betrag(c_im);
    // Each part of x1 is off by at most 2^-64 of |y0| + |s| in it, and by no more than the step
    // (y0 itself was a candidate of the rounding).
    V rundung = kleiner(u_lang * (betrag(re) + betrag(s_re)) * (1 + 2 * u), betrag(s_re)) +
                kleiner(u_lang * (betrag(im) + betrag(s_im)) * (1 + 2 * u), betrag(s_im));
    // p(y0) is off by at most h.fehler plus the bounds at |y0|, the product c p(y0) by at most
    // gamma(2) of |c| |p(y0)|; 2^-1000 covers an underflow of the step.
    V e = (betrag_c * (h.fehler + fehler_bei(p.fd, betrag_y0)) +
           3 * u * betrag_c * (betrag(h.wert_re) + betrag(h.wert_im)) + rundung + 0x1p-1000) *
          (1 + 32 * u);
    V weg = betrag_s + rundung; // at least |x1 - y0|
    V R = 2 * (weg + e);
    // |z| <= s on D once R <= 2^-20 |y0| (checked below); there |p''| is at most |k|'s second
    // derivative at s, and |p'(z) - p'(y0)| <= R times that.
    V s = betrag_y0 * (1 + 0x1p-20);
    V zweite = (12 * p.betrag[0] * s + 6 * p.betrag[1]) * s + 2 * p.betrag[2];
    V ableitung = h.ableitung_fehler + fehler_ableitung_bei(p.fd, s);
    V q = (5 * u + betrag_c * (ableitung + zweite * R)) * (1 + 32 * u);
    V rest = q * R * (1 + 2 * u);
    V links = (weg + e + rest) * (1 + 32 * u);
    V radius = (e + rest) * (1 + 32 * u) + 0x1p-80 * (betrag_y0 + betrag_s);
    // All lanes tested at once (false for NaNs): the outcomes are random, branches would miss.
    auto bestanden = (nenner >= 0x1p-900) & (nenner <= DBL_MAX) & (links < R) &
                     (R <= 0x1p-20 * betrag_y0) & (q < 0.5);
    // The disk back on the scale of x (exact), built from bits, and in the x87 unit in the rare
    // lanes that are out of range for that; the double copies stay on the scale of y.
    LangeBits<V> mitte_re = differenz_bits(re, s_re, p.sigma);
    LangeBits<V> mitte_im = differenz_bits(im, s_im, p.sigma);
    LangeBits<V> radius_x = skaliert_bits(radius, p.sigma);
    auto ausserhalb = mitte_re.ausserhalb | mitte_im.ausserhalb | radius_x.ausserhalb;
    for (int j = 0; j < spuren; ++j) {
        gelungen[j] = bestanden[j] != 0;
        Schritt& t = aus[j];
        if (gelungen[j] && ausserhalb[j] != 0) {
            t.kreis = {{(static_cast<long double>(re[j]) - s_re[j]) * p.zurueck,
                        (static_cast<long double>(im[j]) - s_im[j]) * p.zurueck},
                       radius[j] * p.zurueck};
        } else {
            setze(&t.kreis.mitte.re, mitte_re.mantisse[j], mitte_re.oben[j]);
            setze(&t.kreis.mitte.im, mitte_im.mantisse[j], mitte_im.oben[j]);
            setze(&t.kreis.radius, radius_x.mantisse[j], radius_x.oben[j]);
        }
        t.anteil_des_starts = rest[j];
        t.mitte = {re[j] - s_re[j], im[j] - s_im[j]};
        t.radius = radius[j];
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("fma"))) void krawczyk_mit_fma(const Skaliert& p, Paar re, Paar im,
                                                     int spuren, Schritt aus[2], bool gelungen[2])
{
    krawczyk_spuren<true>(p, re, im, spuren, aus, gelungen);
}
#endif

// Up to four points at once, where the processor has AVX2 and fused multiply-add. Built by GCC
// only: clang refuses to pass the 32-byte vectors to templates compiled without AVX, even where
// they are always inlined.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define QUARTIC_VIER_SPUREN 1
#else
#define QUARTIC_VIER_SPUREN 0
#endif
#if QUARTIC_VIER_SPUREN
__attribute__((target("avx2,fma"))) void krawczyk_vier(const Skaliert& p, const Zahl y[4],
                                                       int spuren, Schritt aus[4], bool gelungen[4])
{
    Vierer re{y[0].re, y[1].re, y[2].re, y[3].re};
    Vierer im{y[0].im, y[1].im, y[2].im, y[3].im};
    krawczyk_spuren<true>(p, re, im, spuren, aus, gelungen);
}
#endif

void krawczyk(const Skaliert& p, Paar re, Paar im, int spuren, Schritt aus[2], bool gelungen[2])
{
#if defined(__x86_64__) && defined(__GNUC__)
    if (__builtin_cpu_supports("fma")) {
        krawczyk_mit_fma(p, re, im, spuren, aus, gelungen);
        return;
    }
#endif
    krawczyk_spuren<false>(p, re, im, spuren, aus, gelungen);
}

// The same for one point.
bool krawczyk(const Skaliert& p, Zahl y0, Schritt& aus)
{
    Schritt beide[2];
    bool gelungen[2];
    krawczyk(p, Paar{y0.re, y0.re}, Paar{y0.im, y0.im}, 1, beide, gelungen);
    aus = beide[0];
    return gelungen[0];
}

// Two disks apart, with a margin for the roundings of the test.
__attribute__((cold, noinline)) bool getrennt(const Einschluss& a, const Einschluss& b)
{
    long double dre = a.mitte.re - b.mitte.re;
    long double dim = a.mitte.im - b.mitte.im;
    long double summe = (a.radius + b.radius) * (1 + 32 * einheit);
    return dre * dre + dim * dim > summe * summe * (1 + 32 * einheit);
}

// A disk as found by a step, or its mirror image: its centre and radius as doubles on the scale
// of y (the centre within 2^-52 of its size, 1-norm) and the step itself.
struct Scheibe {
    const Schritt* schritt;
    bool gespiegelt;
    Zahl mitte;
    double radius;
    double groesse; // |mitte.re| + |mitte.im|, for the errors of the tests below
};

Scheibe scheibe(const Schritt& s, bool gespiegelt)
{
    return {&s,
            gespiegelt,
            {s.mitte.re, gespiegelt ? -s.mitte.im : s.mitte.im},
            s.radius,
            std::fabs(s.mitte.re) + std::fabs(s.mitte.im)};
}

// The disk itself, in extended precision on the scale of x.
Einschluss kreis(const Scheibe& s)
{
    Einschluss k = s.schritt->kreis;
    if (s.gespiegelt)
        k.mitte.im = -k.mitte.im;
    return k;
}

// Two disks apart: from the double centres where they are apart by far more than their errors,
// else tested as above. The differences and squares round within 2^-50 of the squared distance,
// the sum of the radii and its square within 2^-50 of theirs (no underflow on the scale of y).
bool getrennt(const Scheibe& a, const Scheibe& b)
{
    double dre = a.mitte.re - b.mitte.re;
    double dim = a.mitte.im - b.mitte.im;
    double fehler = 0x1p-50 * (a.groesse + b.groesse);
    double summe = (a.radius + b.radius + fehler) * (1 + 0x1p-50);
    if ((dre * dre + dim * dim) * (1 - 0x1p-48) > summe * summe * (1 + 0x1p-48))
        return true;
    return getrennt(kreis(a), kreis(b));
}

// a's centre before b's, by real part, then imaginary part: decided on the double copies where
// they differ by more than their errors (fehler), else on the centres themselves.
__attribute__((cold, noinline)) bool vor_genau(const Scheibe& a, const Scheibe& b, double fehler)
{
    Einschluss ka = kreis(a);
    Einschluss kb = kreis(b);
    if (ka.mitte.re != kb.mitte.re)
        return ka.mitte.re < kb.mitte.re;
    double dim = a.mitte.im - b.mitte.im;
    if (std::fabs(dim) > fehler)
        return dim < 0;
    return ka.mitte.im < kb.mitte.im;
}

bool vor(const Scheibe& a, const Scheibe& b)
{
    double fehler = 0x1p-50 * (a.groesse + b.groesse);
    double dre = a.mitte.re - b.mitte.re;
    if (std::fabs(dre) > fehler)
        return dre < 0;
    // A disk and its mirror image: the same real part, and imaginary parts of opposite signs
    // (neither is 0, the two being apart).
    if (a.schritt == b.schritt)
        return negativ(&a.schritt->kreis.mitte.im) != a.gespiegelt;
    return vor_genau(a, b, fehler);
}

__attribute__((cold, noinline)) bool vom_spiegelbild_getrennt_genau(const Einschluss& k)
{
    return fabsl(k.mitte.im) > k.radius * (1 + 32 * einheit);
}

// The disk of a root with a positive imaginary part apart from its mirror image.
bool vom_spiegelbild_getrennt(const Schritt& s)
{
    double fehler = 0x1p-51 * (std::fabs(s.mitte.re) + std::fabs(s.mitte.im));
    if (std::fabs(s.mitte.im) * (1 - 0x1p-50) > (s.radius + fehler) * (1 + 0x1p-50))
        return true;
    return vom_spiegelbild_getrennt_genau(s.kreis);
}

// *x is 0 or within 2^-8000 and 2^8000 in size: the steps then neither overflow nor lose a bound
// to underflow.
bool gemaessigt(const long double* x)
{
    int e = exponent(x);
    return ist_null(x) || (e >= -8000 && e <= 8000);
}

// k 2^v (k normal, the result between 2^-300 and 2^300) as hoch + tief exactly, hoch the nearest
// double (ties to even): from the bits of k by exact integer conversions and products by signed
// powers of two, with no branch on the bits (they are random) and no use of the x87 unit.
void teile_skaliert(const long double& k, int v, double& hoch, double& tief)
{
    std::uint64_t mantisse = 0;
    std::memcpy(&mantisse, &k, sizeof mantisse);
    int e = exponent(&k) + v; // |k 2^v| = mantisse 2^(e - 63)
    std::uint64_t oben = mantisse >> 11;
    std::uint64_t unten = mantisse & 0x7ff;
    // 1 where unten is above half of 2^11, or half of it and oben odd
    std::uint64_t aufrunden = (unten + (oben & 1) + 0x3ff) >> 11;
    std::uint64_t vorzeichen = negativ(&k) ? lange_bits::vorzeichenbit : 0;
    double h = static_cast<double>(static_cast<std::int64_t>(oben + aufrunden)) *
               zweihoch_doppelt(e - 52, vorzeichen);
    double t = static_cast<double>(static_cast<std::int64_t>(unten) -
                                   static_cast<std::int64_t>(aufrunden << 11)) *
               zweihoch_doppelt(e - 63, vorzeichen);
    hoch = h;
    tief = t;
}

// f 2^v (f > 0, at most 2^300) rounded up to a double, and no smaller than 2^-900.
double schranke_skaliert(const long double& f, int v)
{
    int neu = exponent(&f) + v;
    if (neu < -900)
        return 0x1p-900;
    long double skaliert = f * zweihoch(v);
    double d = static_cast<double>(skaliert);
    if (d < skaliert) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &d, sizeof d);
        ++bits;
        std::memcpy(&d, &bits, sizeof d);
    }
    return d;
}

// q(y) = p(2^sigma y) / 2^(e0 + 4 sigma), where 2^e0 is the size of k[0] and 2^sigma about the
// geometric mean of the roots' sizes: coefficient i is k[i] 2^(-e0 - i sigma), exactly. False
// when a coefficient or bound of q leaves the range where the double scheme is safe. fehler is
// nullptr for exact coefficients.
bool skaliere(const long double k[5], const long double fehler[5], Skaliert& q)
{
    int e0 = exponent(&k[0]);
    q.sigma = (exponent(&k[4]) - e0) / 4;
    setze_zweihoch(&q.zurueck, q.sigma);
    setze_zweihoch(&q.hin, -q.sigma);
    for (int i = 0; i < 5; ++i) {
        int verschiebung = -e0 - i * q.sigma;
        q.hoch[i] = q.tief[i] = q.fd[i] = 0;
        if (!ist_null(&k[i])) {
            int neu = exponent(&k[i]) + verschiebung;
            if (neu < -300 || neu > 300)
                return false;
            teile_skaliert(k[i], verschiebung, q.hoch[i], q.tief[i]);
        }
        q.betrag[i] = std::fabs(q.hoch[i]) + std::fabs(q.tief[i]);
        if (fehler != nullptr && !ist_null(&fehler[i])) {
            if (exponent(&fehler[i]) + verschiebung > 300)
                return false;
            q.fd[i] = schranke_skaliert(fehler[i], verschiebung);
        }
    }
    return true;
}

// The scaled polynomial and bounds in extended precision, for further steps.
void erweitert(const Skaliert& q, long double k[5], long double f[5])
{
    for (int i = 0; i < 5; ++i) {
        k[i] = static_cast<long double>(q.hoch[i]) + q.tief[i];
        f[i] = q.fd[i];
    }
}

bool im_bereich(Zahl y)
{
    double b = std::fabs(y.re) + std::fabs(y.im);
    return b >= 0x1p-100 && b <= 0x1p100;
}

// The part of the radius owed to the start dominates, and the disk is wider than 2^-62 of its
// centre's size: a better start gives a tighter disk.
bool locker(const Schritt& s)
{
    return s.anteil_des_starts > s.radius / 4 &&
           s.radius > 0x1p-62 * (std::fabs(s.mitte.re) + std::fabs(s.mitte.im));
}

// Where the first proven step from y failed or is not tight (s holds it): first more steps,
// each from the centre the one before found. That is Newton's method with the compensated
// residual, which goes on converging where the rounding of the coefficients stops Newton's method
// in double precision (next to close roots). Then Newton's method in double precision from y,
// and steps in extended precision from the better points.
__attribute__((noinline)) bool nachbessern(const Skaliert& q, const double m[4], Zahl y, Schritt& s)
{
    Schritt t = s;
    for (int weiter = 0; weiter < 3; ++weiter) {
        Zahl x = t.mitte;
        if (!std::isfinite(x.re) || !std::isfinite(x.im) || !im_bereich(x))
            break;
        if (krawczyk(q, x, t) && !locker(t)) {
            s = t;
            return true;
        }
    }
    newton(m, y, 8);
    if (!im_bereich(y) || !krawczyk(q, y, s))
        return false;
    if (!locker(s))
        return true;
    // These steps work on the scale of y, the disk is on that of x.
    long double ke[5], fe[5];
    erweitert(q, ke, fe);
    for (int weiter = 0; weiter < 3 && locker(s); ++weiter) {
        komplex start{s.kreis.mitte.re * q.hin, s.kreis.mitte.im * q.hin};
        if (!krawczyk(ke, fe, start, s))
            return false;
        s.kreis = {{s.kreis.mitte.re * q.zurueck, s.kreis.mitte.im * q.zurueck},
                   s.kreis.radius * q.zurueck};
    }
    return !locker(s); // still not tight: the full iteration does better
}

// The proven steps from the approximations y[0..anzahl): all four at once where the processor
// has AVX2 (and breit is set), else one by one; each where needed improved.
bool bestaetige(const Skaliert& q, const double m[4], const Zahl y[4], int anzahl,
                [[maybe_unused]] bool breit, Schritt t[4])
{
    bool fertig[4] = {false, false, false, false};
    bool versucht[4] = {false, false, false, false};
#if QUARTIC_VIER_SPUREN
    if (breit && __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) {
        // Unused lanes repeat the first point. (Loops over all four lanes: no calls to copy.)
        Zahl z[4];
        for (int i = 0; i < 4; ++i) {
            z[i] = y[i < anzahl ? i : 0];
            versucht[i] = true;
        }
        bool gelungen[4];
        krawczyk_vier(q, z, anzahl, t, gelungen);
        for (int i = 0; i < anzahl; ++i)
            fertig[i] = gelungen[i] && !locker(t[i]);
    }
#endif
    for (int i = 0; i < anzahl; ++i) {
        if (fertig[i])
            continue;
        if (!versucht[i] && krawczyk(q, y[i], t[i]) && !locker(t[i]))
            continue;
        if (!nachbessern(q, m, y[i], t[i]))
            return false;
    }
    return true;
}

// The polynomial on the scale of its roots, its monic coefficients m in double precision, and
// the closed form's approximations: false where the quick way cannot take k and fehler.
bool naeherungen(const long double k[5], const long double fehler[5], Skaliert& q, double m[4],
                 Naeherungen& n)
{
    for (int i = 0; i < 5; ++i)
        if (!gemaessigt(&k[i]) || (fehler != nullptr && !gemaessigt(&fehler[i])))
            return false;
    if (!skaliere(k, fehler, q))
        return false;
    double kehrwert = 1 / q.hoch[0];
    for (int i = 0; i < 4; ++i)
        m[i] = q.hoch[i + 1] * kehrwert;
    n = geschlossen(m[0], m[1], m[2], m[3]);
#ifdef DOPPELT_G
    {
        volatile double mv[4] = {m[0], m[1], m[2], m[3]};
        Naeherungen n2 = geschlossen(mv[0], mv[1], mv[2], mv[3]);
        volatile double sink = n2.z[0].re;
        (void)sink;
    }
#endif
#ifdef DOPPELT_S
    {
        Skaliert q2;
        volatile const long double* kv = k;
        skaliere((const long double*)kv, fehler, q2);
        volatile double sink = q2.hoch[3] + q2.tief[2] + q2.betrag[1];
        (void)sink;
    }
#endif
    return true;
}

} // namespace

bool schnell_einschliessen(const long double k[5], const long double fehler[5], Einschluss aus[4],
                           bool breit)
{
    Skaliert q;
    double m[4];
    Naeherungen n;
    if (!naeherungen(k, fehler, q, m, n))
        return false;
#ifdef DOPPELT_N
    {
        Skaliert q2;
        double m2[4];
        Naeherungen n2;
        volatile const long double* kv = k;
        naeherungen((const long double*)kv, fehler, q2, m2, n2);
        volatile double sink = n2.z[0].re + q2.hoch[3];
        (void)sink;
    }
#endif
    // The closed form's small roots next to large ones are off by about a unit of the large
    // ones: Newton's method polishes them first.
    double groesste = 0;
    for (int i = 0; i < n.anzahl; ++i)
        groesste = std::max(groesste, std::fabs(n.z[i].re) + std::fabs(n.z[i].im));
    Zahl y[4] = {};
    for (int i = 0; i < n.anzahl; ++i) {
        y[i] = n.z[i];
        if (std::fabs(y[i].re) + std::fabs(y[i].im) < 0x1p-14 * groesste)
            newton(m, y[i], 1);
        if (!im_bereich(y[i]))
            return false;
    }
    Schritt schritte[4];
    if (!bestaetige(q, m, y, n.anzahl, breit, schritte))
        return false;
#ifdef DOPPELT_K
    {
        Schritt s2[4];
        volatile const double* mv = m;
        bestaetige(q, (const double*)mv, y, n.anzahl, breit, s2);
        volatile double sink = s2[0].radius;
        (void)sink;
    }
#endif
    Scheibe s[4];
    int gefunden = 0;
    for (int i = 0; i < n.anzahl; ++i) {
        const Schritt& t = schritte[i];
        if (gefunden == 4)
            return false;
        s[gefunden++] = scheibe(t, false);
        if (t.mitte.im != 0) {
            if (gefunden == 4 || !vom_spiegelbild_getrennt(t))
                return false;
            s[gefunden++] = scheibe(t, true);
        }
    }
    if (gefunden != 4)
        return false;
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            if (!getrennt(s[i], s[j]))
                return false;
    // Each disk's place is the number of disks before it (the centres differ, the disks being
    // apart): six comparisons and no branch on their outcomes, which are random.
    int platz[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j) {
            bool davor = vor(s[i], s[j]);
            platz[j] += davor ? 1 : 0;
            platz[i] += davor ? 0 : 1;
        }
    for (int i = 0; i < 4; ++i) {
        Einschluss& ziel = aus[platz[i]];
        // In three 16-byte parts, the mirror image's sign flipped in the second.
        Sechzehn teile[3];
        std::memcpy(teile, &s[i].schritt->kreis, sizeof teile);
        teile[1] ^= Sechzehn{0, s[i].gespiegelt ? 0x8000ULL : 0};
        std::memcpy(&ziel, teile, sizeof teile);
    }
    return true;
}

bool schnelle_naeherungen(const long double k[5], komplex z[4])
{
    Skaliert q;
    double m[4];
    Naeherungen n;
    if (!naeherungen(k, nullptr, q, m, n))
        return false;
    int gefunden = 0;
    for (int i = 0; i < n.anzahl; ++i) {
        if (!std::isfinite(n.z[i].re) || !std::isfinite(n.z[i].im))
            return false;
        z[gefunden++] = {n.z[i].re * q.zurueck, n.z[i].im * q.zurueck};
        if (n.z[i].im != 0)
            z[gefunden++] = {n.z[i].re * q.zurueck, -n.z[i].im * q.zurueck};
    }
    return gefunden == 4;
}

// Ferrari's closed form in double precision, with a cheap cube root and cosine of a third angle.
#include "geschlossen/ferrari.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "geschlossen/ferrari_tafeln.h"
#include "grund/lange_bits.h"
#include "grund/namensraeume.h"

namespace quartic::geschlossen {

namespace {

using lange_bits::zweihoch_doppelt;

// cos(acos(x) / 3) for -1 <= x <= 1 to within 3e-8: as a function of sqrt((1 + x) / 2) it is
// smooth on [0, 1], and a polynomial of degree 7 (Chebyshev fit) is cheaper than acos and cos.
double drittelwinkel(double x)
{
    return estrin7(drittelwinkel_tafel, 2 * std::sqrt((1 + x) / 2) - 1);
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
    std::uint64_t m_bits = (bits & lange_bits::bruchbits) | (std::uint64_t{1023} << 52);
    double m = 0; // in [1, 2)
    std::memcpy(&m, &m_bits, sizeof m);
    double w = estrin7(kubikwurzel_tafel, m - 1.5);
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
// room for it, and anzahl leaves it out). Inlined, so that the count stays in a register between
// the two quadratics.
inline __attribute__((always_inline)) void quadratisch(double b, double c, Naeherungen& n)
{
    double diskriminante = b * b - 4 * c;
    double w = std::sqrt(std::fabs(diskriminante));
    double x1 = -(b + std::copysign(w, b)) / 2;
    double x2 = x1 != 0 ? c / x1 : 0;
    bool reell = diskriminante >= 0;
    // Each root written in one 16-byte store: its readers load it 16 bytes at a time, and a load
    // of two narrower stores would wait for them.
    Paar erste = {reell ? x1 : -b / 2, reell ? 0 : w / 2};
    Paar zweite = {x2, 0};
    int i = n.anzahl;
    std::memcpy(&n.z[i], &erste, sizeof erste);
    std::memcpy(&n.z[i + 1], &zweite, sizeof zweite);
    n.anzahl = i + (reell ? 2 : 1);
}

// One step of Newton's method on the factors (x^2 + g1 x + h1)(x^2 + g2 x + h2) themselves,
// their product's coefficients against a, b, c, d: residuals in double precision make the factors
// as accurate as the rounding of the coefficients allows, where the resolvent's rounding can
// leave roots next to larger ones far less accurate. Taken only where a residual exceeds 2^-36 of
// the terms it sums (elsewhere the factors are good enough for the steps that follow), and kept
// only where it is small against the factors (not where they share a root, the Jacobian's
// determinant, their resultant, being 0 there, nor for a NaN). Its errors are small against the
// larger factor: the smaller one is rebuilt from that afterwards, as without the step, or roots
// far smaller than the others would lose their own accuracy.
struct Faktoren {
    double g1, h1, g2, h2;
};

struct Reste {
    double e1, e2, e3, e4;
};

inline __attribute__((always_inline)) Reste reste(double a, double b, double c, double d,
                                                  const Faktoren& f)
{
    return {(f.g1 + f.g2) - a, (f.h1 + f.h2 + f.g1 * f.g2) - b, (f.g1 * f.h2 + f.g2 * f.h1) - c,
            f.h1 * f.h2 - d};
}

inline __attribute__((always_inline)) bool ungenau(const Faktoren& f, const Reste& r)
{
    constexpr double grenze = faktoren_ungenau_ab;
    double g = std::fabs(f.g1) + std::fabs(f.g2);
    double h = std::fabs(f.h1) + std::fabs(f.h2);
    return (std::fabs(r.e1) > grenze * g) |
           (std::fabs(r.e2) > grenze * (h + std::fabs(f.g1 * f.g2))) |
           (std::fabs(r.e3) > grenze * (std::fabs(f.g1 * f.h2) + std::fabs(f.g2 * f.h1))) |
           (std::fabs(r.e4) > grenze * std::fabs(f.h1 * f.h2));
}

inline __attribute__((always_inline)) Faktoren newton_schritt(const Faktoren& f, const Reste& r)
{
    // With the step of g2, -e1 less that of g1, taken into the other three equations; Cramer's
    // rule.
    double r2 = f.g1 * r.e1 - r.e2;
    double r3 = f.h1 * r.e1 - r.e3;
    double r4 = -r.e4;
    double dg = f.g2 - f.g1;
    double dh = f.h2 - f.h1;
    double kreuz = f.g2 * f.h1 - f.g1 * f.h2;
    double kehrwert = 1 / (dg * kreuz + dh * dh);
    double schritt_g1 = (r2 * kreuz + r3 * dh - r4 * dg) * kehrwert;
    double schritt_h1 = (dg * (r3 * f.h1 - f.g1 * r4) - dh * (r2 * f.h1 - r4)) * kehrwert;
    double schritt_h2 = (dg * (f.g2 * r4 - r3 * f.h2) + dh * (r2 * f.h2 - r4)) * kehrwert;
    double schritt_g2 = -r.e1 - schritt_g1;
    return {schritt_g1, schritt_h1, schritt_g2, schritt_h2};
}

inline __attribute__((always_inline)) void verfeinern(double a, double b, double c, double d,
                                                      Faktoren& f)
{
    Reste r = reste(a, b, c, d, f);
    if (!ungenau(f, r))
        return;
    Faktoren s = newton_schritt(f, r);
    double groesse = (std::fabs(f.g1) + std::fabs(f.h1)) + (std::fabs(f.g2) + std::fabs(f.h2));
    double weg = (std::fabs(s.g1) + std::fabs(s.h1)) + (std::fabs(s.g2) + std::fabs(s.h2));
    if (weg <= faktoren_schritt_hoechstens * groesse)
        f = {f.g1 + s.g1, f.h1 + s.h1, f.g2 + s.g2, f.h2 + s.h2};
}

} // namespace

Naeherungen ferrari(double a, double b, double c, double d)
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
    // (x^2 + g1 x + h1)(x^2 + g2 x + h2), improved where needed; then the factor with the
    // larger constant term (chosen without a branch) is kept, the other one rebuilt from it.
    Faktoren f{a / 2 + s, a2 / 16 + s * a / 4 + t, a / 2 - s, a2 / 16 - s * a / 4 + v};
    verfeinern(a, b, c, d, f);
    bool erster = std::fabs(f.h1) >= std::fabs(f.h2);
    double g_gross = erster ? f.g1 : f.g2;
    double h_gross = erster ? f.h1 : f.h2;
    double g_klein = erster ? f.g2 : f.g1;
    double h_klein = erster ? f.h2 : f.h1;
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

} // namespace quartic::geschlossen

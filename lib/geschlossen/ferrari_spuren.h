// Ferrari's closed form over the lane type V: double for one equation (ferrari.cpp), or four or
// eight doubles side by side for as many equations (the batch). Each lane does exactly the
// operations of the single equation in the same order; where the single equation branches (on
// the resolvent's discriminant, a zero s, a factor that needs no Newton step), the lanes compute
// both sides and keep each lane's, so that every lane gets the bits of the single equation. The
// formulas and their order exist here once; ferrari_tafeln.h holds the tables and thresholds.
// Inline templates, compiled into the callers (built for AVX2 or AVX-512 where V is a vector).
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "geschlossen/ferrari.h"
#include "geschlossen/ferrari_tafeln.h"
#include "geschlossen/spuren.h"
#include "grund/horner_doppelt.h"
#include "grund/namensraeume.h"

namespace quartic::geschlossen {

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

namespace spuren {

#define SPUR_INLINE inline __attribute__((always_inline))

// cos(acos(x) / 3) for -1 <= x <= 1 to within 3e-8: as a function of sqrt((1 + x) / 2) it is
// smooth on [0, 1], and a polynomial of degree 7 (Chebyshev fit) is cheaper than acos and cos.
template <typename V>
SPUR_INLINE V drittelwinkel(V x)
{
    return estrin7(drittelwinkel_tafel, 2 * wurzel((1 + x) / 2) - 1);
}

// The real cube root of x to within 4e-8 of it: the exponent divided by 3, the rest from 2^(j/3)
// and a polynomial of degree 7 (Chebyshev fit on [1, 2]). Cheaper than cbrt; the Newton step that
// follows gives the root of the resolvent to full precision. Where the exponent field is 0 or all
// ones (0, subnormal, infinite or NaN), cbrt: for one equation at once, in the lanes where nur
// is set afterwards. verschoben / 3 as (verschoben 43691) / 2^17, exact for verschoben < 2^16
// (43691 = (2^17 + 1) / 3).
template <typename V>
SPUR_INLINE V kubikwurzel(V x, Maske<V> nur)
{
    using G = Ganz<V>;
    G bits = bits_von(x);
    G feld = (bits >> 52) & 0x7ff;
    Maske<V> noch = (feld == 0) | (feld == 0x7ff);
    if constexpr (einzeln<V>) {
        if (noch)
            return std::cbrt(x);
    }
    G verschoben = feld + 2046; // 3 (e + 1023), e >= -1022
    G drittel = (verschoben * 43691) >> 17;
    G j = verschoben - 3 * drittel;
    V m = zahl_aus<V>((bits & bruch) | (G{} + (std::int64_t{1023} << 52))); // in [1, 2)
    V w = estrin7(kubikwurzel_tafel, m - 1.5);
    V dritte = wahl<V>(j == 1, alle<V>(dritte_wurzeln[1]),
                       wahl<V>(j == 2, alle<V>(dritte_wurzeln[2]), alle<V>(dritte_wurzeln[0])));
    // 2^(drittel - 1023), with the sign of x
    V potenz = zahl_aus<V>((G)((Vorzeichenlos<V>)drittel << 52) | (bits & vorzeichen));
    V wurzel3 = w * dritte * potenz;
    if constexpr (!einzeln<V>) {
        noch &= nur;
        for (int l = 0; l < breite<V>; ++l)
            if (noch[l] != 0)
                wurzel3[l] = std::cbrt(x[l]);
    }
    return wurzel3;
}

// t^3 + p_t t + q_t = 0 with a positive discriminant: Cardano's formula (lanes where cardano).
template <typename V>
SPUR_INLINE V cardano(V p_t, V q_t, V diskriminante, Maske<V> nur)
{
    V w = kubikwurzel(-q_t / 2 - mit_vorzeichen(wurzel(diskriminante), q_t), nur);
    return wahl<V>(w != 0, w - p_t / (3 * w), alle<V>(0));
}

// Its largest root where all three are real: the trigonometric formula.
template <typename V>
SPUR_INLINE V trigonometrisch(V q_t, V p3)
{
    V m = wurzel(-p3);
    V m3 = wurzel(-(p3 * p3 * p3)); // m^3, not waiting for m
    V kosinus = maximum(alle<V>(-1.0), minimum(alle<V>(1.0), -q_t / (2 * m3)));
    return 2 * m * drittelwinkel(kosinus);
}

// The largest real root of the resolvent u^3 + 2 p u^2 + (p^2 - 4 r) u - q^2 (Cardano's formula,
// or the trigonometric one for three real roots), polished by a Newton step. With u = t - 2p/3 it
// is t^3 + P t + Q, whose coefficients come straight from p, q and r: shorter chains, and no
// cancellation of the terms in p^2.
template <typename V>
SPUR_INLINE V resolvente(V p, V q, V r)
{
    V b = 2 * p;
    V c = p * p - 4 * r;
    V d = -q * q;
    V b3 = b * (1.0 / 3);
    V p_t = -(p * p * (1.0 / 3) + 4 * r);
    V q_t = p * (r * (8.0 / 3) - p * p * (2.0 / 27)) - q * q;
    V p3 = p_t * (1.0 / 3);
    V diskriminante = (q_t / 2) * (q_t / 2) + p3 * p3 * p3;
    Maske<V> mit_cardano = diskriminante > 0;
    V t = alle<V>(0);
    if constexpr (einzeln<V>) {
        if (mit_cardano)
            t = cardano(p_t, q_t, diskriminante, true);
        else if (p_t < 0)
            t = trigonometrisch(q_t, p3);
    } else {
        t = wahl<V>(mit_cardano, cardano(p_t, q_t, diskriminante, mit_cardano),
                    wahl<V>(p_t < 0, trigonometrisch(q_t, p3), t));
    }
    V u = t - b3;
    V u2 = u * u; // shorter chains than Horner's
    V f = (u + b) * u2 + (c * u + d);
    V ableitung = 3 * u2 + (2 * b * u + c);
    return wahl<V>(ableitung != 0, u - f / ableitung, u);
}

// One step of Newton's method on the factors (x^2 + g1 x + h1)(x^2 + g2 x + h2) themselves,
// their product's coefficients against a, b, c, d: residuals in double precision make the factors
// as accurate as the rounding of the coefficients allows, where the resolvent's rounding can
// leave roots next to larger ones far less accurate. Taken only where a residual exceeds 2^-36 of
// the terms it sums (elsewhere the factors are good enough for the steps that follow; where no
// lane needs it, it is left out), and kept only where it is small against the factors (not where
// they share a root, the Jacobian's determinant, their resultant, being 0 there, nor for a NaN).
// Its errors are small against the larger factor: the smaller one is rebuilt from that
// afterwards, as without the step, or roots far smaller than the others would lose their own
// accuracy.
template <typename V>
struct Faktoren {
    V g1, h1, g2, h2;
};

template <typename V>
SPUR_INLINE Faktoren<V> verfeinert(V a, V b, V c, V d, const Faktoren<V>& f)
{
    V e1 = (f.g1 + f.g2) - a;
    V e2 = (f.h1 + f.h2 + f.g1 * f.g2) - b;
    V e3 = (f.g1 * f.h2 + f.g2 * f.h1) - c;
    V e4 = f.h1 * f.h2 - d;
    constexpr double grenze = faktoren_ungenau_ab;
    V g = betrag(f.g1) + betrag(f.g2);
    V h = betrag(f.h1) + betrag(f.h2);
    Maske<V> ungenau = (betrag(e1) > grenze * g) |
                       (betrag(e2) > grenze * (h + betrag(f.g1 * f.g2))) |
                       (betrag(e3) > grenze * (betrag(f.g1 * f.h2) + betrag(f.g2 * f.h1))) |
                       (betrag(e4) > grenze * betrag(f.h1 * f.h2));
    if (!irgendeine(ungenau))
        return f;
    // With the step of g2, -e1 less that of g1, taken into the other three equations; Cramer's
    // rule.
    V r2 = f.g1 * e1 - e2;
    V r3 = f.h1 * e1 - e3;
    V r4 = -e4;
    V dg = f.g2 - f.g1;
    V dh = f.h2 - f.h1;
    V kreuz = f.g2 * f.h1 - f.g1 * f.h2;
    V kehrwert = 1 / (dg * kreuz + dh * dh);
    V schritt_g1 = (r2 * kreuz + r3 * dh - r4 * dg) * kehrwert;
    V schritt_h1 = (dg * (r3 * f.h1 - f.g1 * r4) - dh * (r2 * f.h1 - r4)) * kehrwert;
    V schritt_h2 = (dg * (f.g2 * r4 - r3 * f.h2) + dh * (r2 * f.h2 - r4)) * kehrwert;
    V schritt_g2 = -e1 - schritt_g1;
    V groesse = (betrag(f.g1) + betrag(f.h1)) + (betrag(f.g2) + betrag(f.h2));
    V weg = (betrag(schritt_g1) + betrag(schritt_h1)) + (betrag(schritt_g2) + betrag(schritt_h2));
    Maske<V> genau = ungenau & (weg <= faktoren_schritt_hoechstens * groesse);
    return {wahl<V>(genau, f.g1 + schritt_g1, f.g1), wahl<V>(genau, f.h1 + schritt_h1, f.h1),
            wahl<V>(genau, f.g2 + schritt_g2, f.g2), wahl<V>(genau, f.h2 + schritt_h2, f.h2)};
}

// The roots of x^2 + b x + c, with no branch on the sign of the discriminant (it is random): the
// first root (x1 for two real ones, -b/2 + i w/2 for a pair) and the second real root, computed
// even for a pair (one equation's writer has room for it, its count leaves it out).
template <typename V>
struct Quadratisch {
    V re, im, zweite;
    Maske<V> reell;
};

template <typename V>
SPUR_INLINE Quadratisch<V> quadratisch(V b, V c)
{
    V diskriminante = b * b - 4 * c;
    V w = wurzel(betrag(diskriminante));
    V x1 = -(b + mit_vorzeichen(w, b)) / 2;
    V x2 = wahl<V>(x1 != 0, c / x1, alle<V>(0));
    Maske<V> reell = diskriminante >= 0;
    return {wahl<V>(reell, x1, -b / 2), wahl<V>(reell, alle<V>(0), w / 2), x2, reell};
}

// The two quadratic factors of x^4 + a x^3 + b x^2 + c x + d: the one with the larger constant
// term (gross), and the other one rebuilt from it and the two lowest coefficients.
template <typename V>
struct Zerlegung {
    V g_gross, h_gross, g_klein, h_klein;
};

// (y^2 + t)(y^2 + v) with t + v = p and t v = r, for q = 0.
template <typename V>
SPUR_INLINE std::pair<V, V> ohne_s(V p, V r)
{
    V w = wurzel(maximum(alle<V>(0.0), p * p - 4 * r));
    V v = (p + mit_vorzeichen(w, p)) / 2;
    return {wahl<V>(v != 0, r / v, alle<V>(0)), v};
}

template <typename V>
SPUR_INLINE Zerlegung<V> zerlegen(V a, V b, V c, V d)
{
    V a2 = a * a;
    V p = b - 0.375 * a2;
    V q = c - 0.5 * a * b + 0.125 * a2 * a;
    V r = d - 0.25 * a * c + 0.0625 * a2 * b - (3.0 / 256) * a2 * a2;
    V u = maximum(alle<V>(0.0), resolvente(p, q, r)); // NaN: 0
    V s = wurzel(u);
    V t = alle<V>(0);
    V v = alle<V>(0);
    if constexpr (einzeln<V>) {
        if (s > 0) {
            t = (p + u - q / s) / 2;
            v = (p + u + q / s) / 2;
        } else {
            std::pair<double, double> tv = ohne_s(p, r);
            t = tv.first;
            v = tv.second;
        }
    } else {
        Maske<V> positiv = s > 0;
        auto [t_0, v_0] = ohne_s(p, r);
        t = wahl<V>(positiv, (p + u - q / s) / 2, t_0);
        v = wahl<V>(positiv, (p + u + q / s) / 2, v_0);
    }
    // (x^2 + g1 x + h1)(x^2 + g2 x + h2), improved where needed; then the factor with the
    // larger constant term (chosen without a branch) is kept, the other one rebuilt from it.
    Faktoren<V> f = verfeinert(
        a, b, c, d, {a / 2 + s, a2 / 16 + s * a / 4 + t, a / 2 - s, a2 / 16 - s * a / 4 + v});
    Maske<V> erster = betrag(f.h1) >= betrag(f.h2);
    Zerlegung<V> z{wahl<V>(erster, f.g1, f.g2), wahl<V>(erster, f.h1, f.h2),
                   wahl<V>(erster, f.g2, f.g1), wahl<V>(erster, f.h2, f.h1)};
    Maske<V> teilbar = z.h_gross != 0;
    V kehrwert = 1 / z.h_gross;
    V h_neu = d * kehrwert;
    V g_neu = (c - z.g_gross * h_neu) * kehrwert;
    z.h_klein = wahl<V>(teilbar, h_neu, z.h_klein);
    z.g_klein = wahl<V>(teilbar, g_neu, z.g_klein);
    return z;
}

// Lane j of the two quadratics written as geschlossen writes them.
template <typename V>
SPUR_INLINE void schreibe(const Quadratisch<V>& erste, const Quadratisch<V>& zweite, int j,
                          Naeherungen& n)
{
    n = Naeherungen{};
    n.z[0] = {erste.re[j], erste.im[j]};
    n.z[1] = {erste.zweite[j], 0};
    n.anzahl = erste.reell[j] != 0 ? 2 : 1;
    n.z[n.anzahl] = {zweite.re[j], zweite.im[j]};
    n.z[n.anzahl + 1] = {zweite.zweite[j], 0};
    n.anzahl += zweite.reell[j] != 0 ? 2 : 1;
}

// ferrari(a[j], b[j], c[j], d[j]) into n[j] for every lane j.
template <typename V>
SPUR_INLINE void ferrari(V a, V b, V c, V d, Naeherungen n[])
{
    Zerlegung<V> z = zerlegen(a, b, c, d);
    Quadratisch<V> erste = quadratisch(z.g_gross, z.h_gross);
    Quadratisch<V> zweite = quadratisch(z.g_klein, z.h_klein);
    for (int j = 0; j < breite<V>; ++j)
        schreibe(erste, zweite, j, n[j]);
}

#undef SPUR_INLINE

} // namespace spuren

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

} // namespace quartic::geschlossen

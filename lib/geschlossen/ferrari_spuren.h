// Ferrari's closed form (ferrari.cpp) for four or eight equations at once, lane by lane: each
// lane does exactly the operations of the single equation in the same order, both sides of every
// branch computed and the lane's side kept, so that each lane gets the bits of geschlossen.
// Inline templates over the vector type, compiled into the callers built for AVX2 or AVX-512.
#pragma once

#include <cmath>
#include <cstdint>

#include "geschlossen/ferrari.h"
#include "geschlossen/ferrari_tafeln.h"
#include "grund/horner_doppelt.h"
#include "grund/namensraeume.h"

namespace quartic::geschlossen {

// Eight doubles side by side.
using Achter = double __attribute__((vector_size(64)));

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

namespace spuren {

template <typename V>
struct Ganzzahlen;
template <>
struct Ganzzahlen<Vierer> {
    using typ = std::int64_t __attribute__((vector_size(32)));
    using ohne_vorzeichen = std::uint64_t __attribute__((vector_size(32)));
};
template <>
struct Ganzzahlen<Achter> {
    using typ = std::int64_t __attribute__((vector_size(64)));
    using ohne_vorzeichen = std::uint64_t __attribute__((vector_size(64)));
};
// The lanes' bits, and the masks of comparisons (all ones where true).
template <typename V>
using Ganz = typename Ganzzahlen<V>::typ;
template <typename V>
using Vorzeichenlos = typename Ganzzahlen<V>::ohne_vorzeichen;

template <typename V>
inline constexpr int breite = static_cast<int>(sizeof(V) / sizeof(double));

inline constexpr std::int64_t vorzeichen = INT64_MIN;
inline constexpr std::int64_t bruch = 0xfffffffffffffLL;

#define SPUR_INLINE inline __attribute__((always_inline))

template <typename V>
SPUR_INLINE V jede_spur(double x)
{
    V v;
    for (int j = 0; j < breite<V>; ++j)
        v[j] = x;
    return v;
}

// The lane's x where the mask is set, else its y.
template <typename V>
SPUR_INLINE V wahl(Ganz<V> maske, V x, V y)
{
    return (V)((maske & (Ganz<V>)x) | (~maske & (Ganz<V>)y));
}

// The square root of each lane, correctly rounded as sqrt is (a NaN for a negative lane). In
// assembly: the callers are compiled for the vector instructions, these templates are not.
// (Clang builds no lanes, see krawczyk.h: there one lane at a time.)
#if defined(__GNUC__) && !defined(__clang__)
SPUR_INLINE Vierer wurzel(Vierer x)
{
    Vierer w;
    __asm__("vsqrtpd %1, %0" : "=x"(w) : "x"(x));
    return w;
}

SPUR_INLINE Achter wurzel(Achter x)
{
    Achter w;
    __asm__("vsqrtpd %1, %0" : "=v"(w) : "v"(x));
    return w;
}
#else
template <typename V>
SPUR_INLINE V wurzel(V x)
{
    for (int j = 0; j < breite<V>; ++j)
        x[j] = std::sqrt(x[j]);
    return x;
}
#endif

template <typename V>
SPUR_INLINE V betrag(V x)
{
    return (V)((Ganz<V>)x & ~vorzeichen);
}

template <typename V>
SPUR_INLINE V mit_vorzeichen(V x, V von)
{
    return (V)(((Ganz<V>)x & ~vorzeichen) | ((Ganz<V>)von & vorzeichen));
}

// std::max(a, b) and std::min(a, b), lane by lane: the first argument where neither is greater.
template <typename V>
SPUR_INLINE V maximum(V a, V b)
{
    return wahl<V>(a < b, b, a);
}

template <typename V>
SPUR_INLINE V minimum(V a, V b)
{
    return wahl<V>(b < a, b, a);
}

template <typename V>
SPUR_INLINE V drittelwinkel(V x)
{
    return estrin7(drittelwinkel_tafel, 2 * wurzel((1 + x) / 2) - 1);
}

// kubikwurzel's way in the lanes whose exponent field is neither 0 nor all ones; noch holds
// those others, whose roots the caller takes from cbrt. verschoben / 3 as (verschoben 43691) /
// 2^17, exact for verschoben < 2^16 (43691 = (2^17 + 1) / 3).
template <typename V>
SPUR_INLINE V kubikwurzel(V x, Ganz<V>& noch)
{
    using G = Ganz<V>;
    G bits = (G)x;
    G feld = (bits >> 52) & 0x7ff;
    noch = (feld == 0) | (feld == 0x7ff);
    G verschoben = feld + 2046;
    G drittel = (verschoben * 43691) >> 17;
    G j = verschoben - 3 * drittel;
    V m = (V)((bits & bruch) | (G{} + (std::int64_t{1023} << 52)));
    V w = estrin7(kubikwurzel_tafel, m - 1.5);
    V dritte =
        wahl<V>(j == 1, jede_spur<V>(dritte_wurzeln[1]),
                wahl<V>(j == 2, jede_spur<V>(dritte_wurzeln[2]), jede_spur<V>(dritte_wurzeln[0])));
    // 2^(drittel - 1023), with the sign of x
    V potenz = (V)((G)((Vorzeichenlos<V>)drittel << 52) | (bits & vorzeichen));
    return w * dritte * potenz;
}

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
    Ganz<V> cardano = diskriminante > 0;
    // Cardano's formula
    V x = -q_t / 2 - mit_vorzeichen(wurzel(diskriminante), q_t);
    Ganz<V> noch;
    V w = kubikwurzel(x, noch);
    noch &= cardano;
    for (int j = 0; j < breite<V>; ++j)
        if (noch[j] != 0)
            w[j] = std::cbrt(x[j]);
    V t_cardano = wahl<V>(w != 0, w - p_t / (3 * w), jede_spur<V>(0));
    // the trigonometric one
    V m = wurzel(-p3);
    V m3 = wurzel(-(p3 * p3 * p3));
    V kosinus = maximum(jede_spur<V>(-1.0), minimum(jede_spur<V>(1.0), -q_t / (2 * m3)));
    V t_winkel = 2 * m * drittelwinkel(kosinus);
    V t = wahl<V>(cardano, t_cardano, wahl<V>(p_t < 0, t_winkel, jede_spur<V>(0)));
    V u = t - b3;
    V u2 = u * u;
    V f = (u + b) * u2 + (c * u + d);
    V ableitung = 3 * u2 + (2 * b * u + c);
    return wahl<V>(ableitung != 0, u - f / ableitung, u);
}

// verfeinern's step on the factors, lane by lane.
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
    Ganz<V> ungenau = (betrag(e1) > grenze * g) |
                      (betrag(e2) > grenze * (h + betrag(f.g1 * f.g2))) |
                      (betrag(e3) > grenze * (betrag(f.g1 * f.h2) + betrag(f.g2 * f.h1))) |
                      (betrag(e4) > grenze * betrag(f.h1 * f.h2));
    // Most often no lane needs the step (uniform coefficients): then it is left out.
    std::int64_t irgendeine = 0;
    for (int j = 0; j < breite<V>; ++j)
        irgendeine |= ungenau[j];
    if (irgendeine == 0)
        return f;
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
    Ganz<V> genau = ungenau & (weg <= faktoren_schritt_hoechstens * groesse);
    return {wahl<V>(genau, f.g1 + schritt_g1, f.g1), wahl<V>(genau, f.h1 + schritt_h1, f.h1),
            wahl<V>(genau, f.g2 + schritt_g2, f.g2), wahl<V>(genau, f.h2 + schritt_h2, f.h2)};
}

// The two quadratics' roots as quadratisch forms them, lane by lane.
template <typename V>
struct Quadratisch {
    V re, im, zweite;
    Ganz<V> reell;
};

template <typename V>
SPUR_INLINE Quadratisch<V> quadratisch(V b, V c)
{
    V diskriminante = b * b - 4 * c;
    V w = wurzel(betrag(diskriminante));
    V x1 = -(b + mit_vorzeichen(w, b)) / 2;
    V x2 = wahl<V>(x1 != 0, c / x1, jede_spur<V>(0));
    Ganz<V> reell = diskriminante >= 0;
    return {wahl<V>(reell, x1, -b / 2), wahl<V>(reell, jede_spur<V>(0), w / 2), x2, reell};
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
    V a2 = a * a;
    V p = b - 0.375 * a2;
    V q = c - 0.5 * a * b + 0.125 * a2 * a;
    V r = d - 0.25 * a * c + 0.0625 * a2 * b - (3.0 / 256) * a2 * a2;
    V u = maximum(jede_spur<V>(0.0), resolvente(p, q, r));
    V s = wurzel(u);
    Ganz<V> positiv = s > 0;
    V t_s = (p + u - q / s) / 2;
    V v_s = (p + u + q / s) / 2;
    V w = wurzel(maximum(jede_spur<V>(0.0), p * p - 4 * r));
    V v_0 = (p + mit_vorzeichen(w, p)) / 2;
    V t_0 = wahl<V>(v_0 != 0, r / v_0, jede_spur<V>(0));
    V t = wahl<V>(positiv, t_s, t_0);
    V v = wahl<V>(positiv, v_s, v_0);
    Faktoren<V> f = verfeinert(
        a, b, c, d, {a / 2 + s, a2 / 16 + s * a / 4 + t, a / 2 - s, a2 / 16 - s * a / 4 + v});
    Ganz<V> erster = betrag(f.h1) >= betrag(f.h2);
    V g_gross = wahl<V>(erster, f.g1, f.g2);
    V h_gross = wahl<V>(erster, f.h1, f.h2);
    V g_klein = wahl<V>(erster, f.g2, f.g1);
    V h_klein = wahl<V>(erster, f.h2, f.h1);
    Ganz<V> teilbar = h_gross != 0;
    V kehrwert = 1 / h_gross;
    V h_neu = d * kehrwert;
    V g_neu = (c - g_gross * h_neu) * kehrwert;
    h_klein = wahl<V>(teilbar, h_neu, h_klein);
    g_klein = wahl<V>(teilbar, g_neu, g_klein);
    Quadratisch<V> erste = quadratisch(g_gross, h_gross);
    Quadratisch<V> zweite = quadratisch(g_klein, h_klein);
    for (int j = 0; j < breite<V>; ++j)
        schreibe(erste, zweite, j, n[j]);
}

#undef SPUR_INLINE

} // namespace spuren

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

} // namespace quartic::geschlossen

// The arithmetic of Krawczyk's step in double precision, lane by lane, for the steps that form
// their new centres in extended precision and for those that keep them in double precision.
// Inline templates over the vector type and over where the coefficients come from.
#pragma once

#include <cfloat>

#include "grund/horner_doppelt.h"
#include "grund/namensraeume.h"

namespace quartic::schritt {

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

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

// Which Horner scheme: the real one where every lane is real, else the complex one; or as told.
enum class Schema { nach_spuren, reell, komplex };

// What a step found in each lane: the step s (the new centre is y0 - s), the part of the radius
// owed to the start, the radius around the new centre and whether the lane passed the test
// (all ones where it did).
template <typename V>
struct Kern {
    V s_re, s_im, rest, radius;
    decltype(V{} < V{}) bestanden;
};

// The step from y0 = re + i im on the coefficients of k (hoch, tief, fd and betrag, each lane's
// own or one equation's for all), the test with the bounds of the double scheme. The new centre
// y0 - s is formed in extended precision (its rounding at most 2^-64 of |y0| + |s| in each part),
// or with mitte_doppelt rounded to the nearest double (2^-53 of that). Each lane's bits are those
// of its point, its coefficients and the scheme alone.
inline constexpr double einheit_lang_d = 0x1p-64;

template <bool mit_fma, Schema schema, bool mitte_doppelt, typename V, typename K>
inline __attribute__((always_inline)) Kern<V> krawczyk_kern(const K& k, V re, V im)
{
    using horner_doppelt::betrag;
    using horner_doppelt::kleiner;
    constexpr double u = DBL_EPSILON / 2;
    constexpr double u_mitte = mitte_doppelt ? u : einheit_lang_d;
    grund::Hornerwerte<V> h;
    if constexpr (schema == Schema::reell)
        h = horner_doppelt::horner_reell<mit_fma>(k.hoch, k.tief, 4, re);
    else if constexpr (schema == Schema::komplex)
        h = horner_doppelt::horner_komplex<mit_fma>(k.hoch, k.tief, 4, re, im);
    else
        h = horner_doppelt::horner_spuren<mit_fma>(k.hoch, k.tief, 4, re, im);
    const auto* fd = k.fd;
    const auto* betraege = k.betrag;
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
    // Each part of x1 is off by at most u_mitte of |y0| + |s| in it, and by no more than the step
    // (y0 itself was a candidate of the rounding).
    V rundung = kleiner(u_mitte * (betrag(re) + betrag(s_re)) * (1 + 2 * u), betrag(s_re)) +
                kleiner(u_mitte * (betrag(im) + betrag(s_im)) * (1 + 2 * u), betrag(s_im));
    // p(y0) is off by at most h.fehler plus the bounds at |y0|, the product c p(y0) by at most
    // gamma(2) of |c| |p(y0)|; 2^-1000 covers an underflow of the step.
    V e = (betrag_c * (h.fehler + fehler_bei(fd, betrag_y0)) +
           3 * u * betrag_c * (betrag(h.wert_re) + betrag(h.wert_im)) + rundung + 0x1p-1000) *
          (1 + 32 * u);
    V weg = betrag_s + rundung; // at least |x1 - y0|
    V R = 2 * (weg + e);
    // |z| <= s on D: |y0| (1 + 2^-20) where R <= 2^-20 |y0|, else |y0| + R rounded up (1-norms);
    // there |p''| is at most |k|'s second derivative at s, and |p'(z) - p'(y0)| <= R times that.
    // Exact coefficients take only the first: a wider disk there comes from a poor start, which
    // the steps from better points make tight. With bounds a disk may be as wide as they make it.
    auto nah = R <= 0x1p-20 * betrag_y0;
    V mit_schranken = V{} + ((fd[0] + fd[1]) + (fd[2] + fd[3]) + fd[4]);
    V s = nah ? betrag_y0 * (1 + 0x1p-20) : (betrag_y0 + R) * (1 + 4 * u);
    V zweite = (12 * betraege[0] * s + 6 * betraege[1]) * s + 2 * betraege[2];
    V ableitung = h.ableitung_fehler + fehler_ableitung_bei(fd, s);
    V q = (5 * u + betrag_c * (ableitung + zweite * R)) * (1 + 32 * u);
    V rest = q * R * (1 + 2 * u);
    V links = (weg + e + rest) * (1 + 32 * u);
    V radius = (e + rest) * (1 + 32 * u) + 0x1p-80 * (betrag_y0 + betrag_s);
    // All lanes tested at once (false for NaNs): the outcomes are random, branches would miss.
    auto bestanden = (nenner >= 0x1p-900) & (nenner <= DBL_MAX) & (links < R) &
                     (nah | (mit_schranken > 0)) & (q < 0.5);
    return {s_re, s_im, rest, radius, bestanden};
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

} // namespace quartic::schritt

// Equations built from known roots, their exact roots, and the matching of computed roots to
// known ones; shared by the tests and the accuracy benchmark.
#pragma once

#include <array>
#include <cfloat>
#include <complex>
#include <cstdint>
#include <string>

#include "quad.h"

// Small reproducible generator (64-bit LCG): the tests must not depend on the library's.
struct Zufall {
    std::uint64_t zustand;
    // An integer from von to bis.
    long zwischen(long von, long bis)
    {
        zustand = zustand * 6364136223846793005ULL + 1442695040888963407ULL;
        return von + static_cast<long>((zustand >> 33) % static_cast<std::uint64_t>(bis - von + 1));
    }
};

// The tightness the manual page promises for a simple root apart from the others, in parts of
// its size: 10^-18 in the x87 format (about nine units of LDBL_EPSILON), 10^-32 in binary128
// (about fifty).
inline constexpr long double eng_einfach = LDBL_MANT_DIG == 64 ? 1e-18L : 1e-32L;

using Zahl = std::complex<long double>;
using Vier = std::array<Zahl, 4>;
using Koeffizienten = std::array<long double, 5>; // A to E, highest power first

// A number from von to bis on a grid of 2^-30 of the span.
long double gleichmaessig(Zufall& z, long double von, long double bis);

// Coefficients uniform in [-10, 10] (doubles), the first and last not 0.
Koeffizienten gleichverteilte_koeffizienten(Zufall& z);

// Four roots of sizes from 10^-spanne to 10^spanne (log-uniform), real or in conjugate pairs,
// with random signs.
Vier wurzeln_verschiedener_groesse(Zufall& z, long double spanne);

// Four roots from 2^(-s/2) to 2^(s/2) in size for s from 100 to 200 (one at each end, two between,
// each with a significand from 1 to 2), real, or the middle two replaced by a conjugate pair.
Vier weit_gestreute_wurzeln(Zufall& z);

// lead * (x - w1)(x - w2)(x - w3)(x - w4) multiplied out in extended precision; the roots must
// be closed under conjugation. Exact when the roots are small dyadic numbers of one scale.
Koeffizienten koeffizienten_aus(const Vier& w, long double lead);

// A root in 113-bit precision. schranke bounds the distance of a true root: the disks of radius
// schranke around the roots of one equation hold them as their connected components do (a
// component of k disks holds k roots); 0 where the root is exact.
struct GenaueWurzel {
    Quad re, im;
    long double schranke = 0;
    Zahl naeherung() const;
    // |this - z|, computed in 113 bits and then rounded.
    long double abstand(Zahl z) const;
};
using GenaueVier = std::array<GenaueWurzel, 4>;

// The roots of the equation k as it stands (after the rounding of its coefficients): Aberth's
// iteration in 113-bit arithmetic for all four at once, started at the known roots (so that two
// close roots cannot both be polished to one of them), with Weierstrass's bounds as schranke. A
// known root of multiplicity m at which the first m Taylor coefficients of k vanish is kept (so
// exact multiple roots stay exact).
GenaueVier genaue_wurzeln(const Koeffizienten& k, const Vier& bekannt);
// Roots that are exact as they are (schranke 0).
GenaueVier exakte_wurzeln(const Vier& w);
// Their extended-precision values.
Vier naeherungen(const GenaueVier& w);

// An equation whose coefficients are exact: integer roots (Gaussian integers, closed under
// conjugation) times 2^e, the polynomial times 2^t. False when a coefficient does not fit the
// 64-bit significand or the range of long double (the product of the roots is formed in 128-bit
// integers: their sizes must stay below 2^31).
struct ExakteGleichung {
    Koeffizienten k;
    Vier wurzeln;
};
bool exakt_aus_ganzen(const std::array<std::complex<long>, 4>& ganz, int e, int t,
                      ExakteGleichung& aus);

// One disk as reported, and how the reported disks fit the true roots: each cluster (the disks
// of equal centre and radius) holds exactly as many roots as it has disks. Empty when they do,
// else what does not fit. A root whose bound reaches over a disk's edge counts as possibly in
// it: the check then only fails when no count within the bounds fits.
struct Scheibe {
    Zahl mitte;
    long double radius;
};
std::string falsch_gezaehlt(const GenaueVier& genau, const Scheibe* s, int n);

struct Zuordnung {
    std::array<int, 4> zu; // berechnet[zu[i]] belongs to bekannt[i]
    long double fehler;    // largest |berechnet - bekannt| in that pairing
    long double relativ;   // largest |berechnet - bekannt| / |bekannt| (0 roots: absolute)
};

// The pairing (of all 24) with the smallest largest relative error.
Zuordnung ordne_zu(const Vier& bekannt, const Vier& berechnet);

// Equations built from known roots, their exact roots, and the matching of computed roots to
// known ones; shared by the tests and the accuracy benchmark.
#pragma once

#include <array>
#include <complex>
#include <cstdint>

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

using Zahl = std::complex<long double>;
using Vier = std::array<Zahl, 4>;
using Koeffizienten = std::array<long double, 5>; // A to E, highest power first

// A number from von to bis on a grid of 2^-30 of the span.
long double gleichmaessig(Zufall& z, long double von, long double bis);

// Four roots of sizes from 10^-spanne to 10^spanne (log-uniform), real or in conjugate pairs,
// with random signs.
Vier wurzeln_verschiedener_groesse(Zufall& z, long double spanne);

// lead * (x - w1)(x - w2)(x - w3)(x - w4) multiplied out in extended precision; the roots must
// be closed under conjugation. Exact when the roots are small dyadic numbers of one scale.
Koeffizienten koeffizienten_aus(const Vier& w, long double lead);

// A root in 113-bit precision.
struct GenaueWurzel {
    __float128 re, im;
    Zahl naeherung() const;
    // |this - z|, computed in 113 bits and then rounded.
    long double abstand(Zahl z) const;
};
using GenaueVier = std::array<GenaueWurzel, 4>;

// The roots of the equation k as it stands (after the rounding of its coefficients): each known
// root polished by Newton's method in 113-bit arithmetic. A known root at which k vanishes
// exactly is kept (so exact multiple roots stay exact).
GenaueVier genaue_wurzeln(const Koeffizienten& k, const Vier& bekannt);
// Their extended-precision values.
Vier naeherungen(const GenaueVier& w);

struct Zuordnung {
    std::array<int, 4> zu; // berechnet[zu[i]] belongs to bekannt[i]
    long double fehler;    // largest |berechnet - bekannt| in that pairing
    long double relativ;   // largest |berechnet - bekannt| / |bekannt| (0 roots: absolute)
};

// The pairing (of all 24) with the smallest largest relative error.
Zuordnung ordne_zu(const Vier& bekannt, const Vier& berechnet);

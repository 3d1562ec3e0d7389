// Roots of any size, beyond the range of long double too: equations built from them, and their
// exact roots polished in 113-bit arithmetic on the scale of each root.
#pragma once

#include <cfloat>
#include <vector>

#include "bekannte_wurzeln.h"

// (re + im i) 2^e; re and im below 2^64 in size, the larger at least 1 (or both 0).
struct FerneWurzel {
    Quad re, im;
    int e;
};

// A part of the root larger than LDBL_MAX in size: long double cannot hold it.
bool jenseits(const FerneWurzel& w);
// The part re (true) or im (false) is negative, and not negligible beside the other (2^-50).
bool deutlich_negativ(const FerneWurzel& w, bool re);
// How far a disk lies from the root, on the root's scale: |centre - root| - radius in units
// of 2^e, and the radius in these units (infinite centres or radii give infinity).
struct Lage {
    Quad abstand, radius;
};
Lage lage(const FerneWurzel& w, long double re, long double im, long double radius);
// |root| on its scale.
Quad groesse(const FerneWurzel& w);
// 2^e as a 113-bit number (0 or infinity beyond its range).
Quad zweihoch_q(long e);

// The coefficients of 2^a times the product of (x - w) over the roots (closed under
// conjugation: each root with im > 0 stands for itself and its mirror image, none with im < 0),
// a chosen by z so that every coefficient is a normal long double; false when no a serves.
bool gleichung_aus(const std::vector<FerneWurzel>& w, Zufall& z, Koeffizienten& k);

// The roots of k[0] x^4 + ... + k[4] (leading zeros allowed; bekannt holds one start per root,
// mirror images included, exact zeros as 0 with e = 0), each polished by Newton's method on the
// polynomial on its scale. False when one of them does not stay within 2^-10 of its start or
// two of them meet.
bool genaue_ferne(const Koeffizienten& k, const std::vector<FerneWurzel>& bekannt,
                  std::vector<FerneWurzel>& genau);

// All roots of a list, mirror images added.
std::vector<FerneWurzel> mit_spiegelbildern(const std::vector<FerneWurzel>& w);

// A range of exponents.
struct Groessen {
    int von, bis;
};
// Kinds of sizes: ordinary, next to LDBL_MAX, beyond it, next to LDBL_TRUE_MIN.
inline constexpr Groessen gewoehnlich{-60, 60};
inline constexpr Groessen oben{16370, 16382};
inline constexpr Groessen jenseits_oben{16384, 24000};
inline constexpr Groessen unten{LDBL_MIN_EXP - LDBL_MANT_DIG + 1, -16370};

// An equation of degree four whose roots (real ones and conjugate pairs, at scales 2^8 apart)
// each draw their size from one of the four kinds, and its exact roots; false when it cannot be
// built (see gleichung_aus and genaue_ferne).
bool zufallsgleichung(Zufall& z, const Groessen arten[4], Koeffizienten& k,
                      std::vector<FerneWurzel>& genau);

// Roots spread far apart in size: each root found from its level of the Newton polygon and proven
// by one step on its own scale, where the double scheme's bounds hold however far the levels lie
// apart.
#pragma once

#include <algorithm>

#include "grund/bits.h"
#include "grund/einschluss.h"
#include "grund/namensraeume.h"
#include "grund/newton_polygon.h"

namespace quartic::schritt {

// A test of the exponents alone, true for every quartic that gestreut_beweisen takes (and for
// few others). There the polygon's edges (of the points (j, exponent of the coefficient of x^j))
// grow in size by 2 stufenabstand_gestreut from the first unit to the last, so at j = 1 it lies at
// least stufenabstand_gestreut / 2 above the chord from j = 0 to j = 4; the greatest height above
// the chord is that of a corner, one of the coefficients. Zeros and subnormals have exponent field
// 0.
inline bool vielleicht(const long double k[5])
{
    int h0 = exponentfeld(&k[4]);
    int h1 = exponentfeld(&k[3]);
    int h2 = exponentfeld(&k[2]);
    int h3 = exponentfeld(&k[1]);
    int h4 = exponentfeld(&k[0]);
    int ueber =
        std::max(std::max(4 * h1 - 3 * h0 - h4, 4 * h2 - 2 * h0 - 2 * h4), 4 * h3 - h0 - 3 * h4);
    return ueber >= 2 * stufenabstand_gestreut;
}

// k: five coefficients, highest power first, k[0] and k[4] nonzero; fehler: nullptr or five
// bounds as for schnell_einschliessen. Takes only quartics whose Newton polygon has at least
// three levels of sizes, none of more than two roots, coefficients and bounds normal or 0, and
// roots within 2^±8000 in size. On success the
// four disks in aus (sorted by real part, then imaginary part) are pairwise disjoint and each
// holds exactly one root of every polynomial within the bounds; a disk with a real centre holds
// a real root, and the disks of a conjugate pair are mirror images. False where it cannot take
// or prove the equation: another way must then find the disks. Expects rounding to nearest.
bool gestreut_beweisen(const long double k[5], const long double fehler[5], Einschluss aus[4]);

// The same, with the quick test of the exponents first.
inline bool gestreut_einschliessen(const long double k[5], const long double fehler[5],
                                   Einschluss aus[4])
{
    return vielleicht(k) && gestreut_beweisen(k, fehler, aus);
}

} // namespace quartic::schritt

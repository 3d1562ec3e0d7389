// The Newton polygon of a polynomial: the upper convex hull of the points (j, height of the
// coefficient of x^j), whose edges give the sizes of the roots, and the gaps between sizes at
// which its edges count as levels apart.
#pragma once

#include "grund/namensraeume.h"

namespace quartic::grund {

// The corners of the upper convex hull of the points (j, hoehe[j]) for the j <= n where da(j)
// holds, in punkte in ascending j; returns their number. H is the type of the heights: exponents
// (int) or logarithms (long double), compared exactly as they are.
template <typename H, typename Da>
int obere_huelle(int n, const H hoehe[5], Da da, int punkte[5])
{
    int anzahl = 0;
    for (int j = 0; j <= n; ++j) {
        if (!da(j))
            continue;
        // Drop corners that lie on or below the chord to the new point.
        while (anzahl >= 2) {
            int j1 = punkte[anzahl - 2];
            int j2 = punkte[anzahl - 1];
            if ((hoehe[j2] - hoehe[j1]) * (j - j1) > (hoehe[j] - hoehe[j1]) * (j2 - j1))
                break;
            --anzahl;
        }
        punkte[anzahl++] = j;
    }
    return anzahl;
}

// Edges whose sizes (in bits) lie closer than these belong to one level. The way for spread roots
// proves each level on its own scale in double precision, and needs 24 bits between levels for
// its bounds; three levels that far apart need sizes over more than 2^48, which equations of
// ordinary sizes (those the quick way takes) never have. The levels at the ends of the range work
// in extended precision on scales that may lie beyond it, and need 96 bits: the levels' roots then
// disturb each other below the 64-bit significand.
inline constexpr int stufenabstand_gestreut = 24;
inline constexpr int stufenabstand_am_rand = 96;

} // namespace quartic::grund

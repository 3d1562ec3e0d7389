// The quick way's polynomial on the scale of its roots, as pairs of doubles with bounds.
#pragma once

#include <cmath>

#include "grund/bits.h"
#include "grund/namensraeume.h"

namespace quartic::geschlossen {

// The polynomial on the scale of its roots as pairs of doubles (coefficient i is hoch[i] +
// tief[i] exactly, betrag[i] their sizes' sum), the bounds rounded up to doubles; the scale is
// 2^sigma. All the double scheme's steps read.
struct SkaliertDoppelt {
    double hoch[5], tief[5], betrag[5], fd[5];
    int sigma;
};

// The same with the scale in extended precision (see skaliere).
struct Skaliert : SkaliertDoppelt {
    long double zurueck, hin; // 2^sigma and 2^-sigma
};

// A double no smaller than x >= 0: the double scheme's bounds and radii are rounded up.
inline double aufgerundet(long double x)
{
    double d = static_cast<double>(x);
    return d < x ? std::nextafter(d, INFINITY) : d;
}

// The quick way takes coefficients and bounds within 2^-8000 and 2^8000 in size, where its steps
// neither overflow nor lose a bound to underflow; and the scaled coefficients and bounds within
// 2^-300 and 2^300 of the leading one, where its double scheme's margins hold. Shared by the
// single equation's scaling and the lanes'.
inline constexpr int schnell_exponent_bis = 8000;
inline constexpr int schnell_skaliert_bis = 300;
// A scaled bound below 2^schnell_schranke_ab counts as that power of two: an upper bound that no
// underflow of the double scheme loses.
inline constexpr int schnell_schranke_ab = -900;

// *x is 0 or within 2^-schnell_exponent_bis and 2^schnell_exponent_bis in size.
inline bool gemaessigt(const long double* x)
{
    int e = exponent(x);
    return ist_null(x) || (e >= -schnell_exponent_bis && e <= schnell_exponent_bis);
}

// Every coefficient and bound (fehler nullptr: none) gemaessigt: the sizes the quick way takes.
inline bool gemaessigte_groessen(const long double k[5], const long double fehler[5])
{
    for (int i = 0; i < 5; ++i)
        if (!gemaessigt(&k[i]) || (fehler != nullptr && !gemaessigt(&fehler[i])))
            return false;
    return true;
}

// k 2^v (k normal, the exponent of the result from -900 to 300) as hoch + tief exactly, hoch the
// nearest double (ties to even); both parts are normal doubles or 0. (In binary128 the pair is
// only within 2^-106 of it.)
void teile_skaliert(const long double& k, int v, double& hoch, double& tief);

// q(y) = p(2^sigma y) / 2^(e0 + 4 sigma), where 2^e0 is the size of k[0] and 2^sigma about the
// geometric mean of the roots' sizes: coefficient i is k[i] 2^(-e0 - i sigma), exactly. False
// when a coefficient or bound of q leaves the range where the double scheme is safe. fehler is
// nullptr for exact coefficients.
bool skaliere(const long double k[5], const long double fehler[5], Skaliert& q);

// The same from double coefficients and bounds, without the x87 unit: every coefficient k[i]
// 2^(-e0 - i sigma) exact in hoch (tief is 0), every bound rounded up, no smaller than 2^-900.
// False where a coefficient or bound of q leaves the double scheme's range (as in skaliere), or
// the values are not finite. k[0] and k[4] are nonzero.
bool skaliere_doppelt(const double k[5], const double fehler[5], SkaliertDoppelt& q);

// The scaled polynomial and bounds in extended precision, for further steps.
void erweitert(const Skaliert& q, long double k[5], long double f[5]);

} // namespace quartic::geschlossen

// Clusters of roots: Taylor coefficients at a point with proven error bounds, and Pellet's test
// of how many roots a disk around it holds.
#pragma once

#include "grund/namensraeume.h"
#include "grund/punkt.h"

namespace quartic::pellet {

// p(c + t) = sum k[j] t^j (lowest power first) for the real polynomial with coefficients a[0] x^n
// + ... + a[n]; each true Taylor coefficient lies within fehler[j] of k[j] (in modulus). The
// bounds cover the rounding (the shift runs in twice the working precision) and, when a_fehler is
// not nullptr, every polynomial whose coefficients lie within a_fehler[i] of a[i]. For a real c
// the coefficients are real.
struct Taylor {
    Punkt k[5];
    long double fehler[5];
    int n;
};

Taylor taylor_bei(const long double* a, const long double* a_fehler, int n, Punkt c);

// Only k[0..m] of the same shift (no bounds), each bit for bit as taylor_bei gives it: for a step
// of Newton's method on a Taylor coefficient, which needs no more.
void taylor_anfang(const long double* a, int n, Punkt c, int m, Punkt k[5]);

// The same for exact coefficients, the shift in three times the working precision with bounds
// from the values as they come: for the disks of exact multiple roots, where the rounding of the
// shift limits the radius.
Taylor taylor_bei_dreifach(const long double* a, int n, Punkt c);

// A radius r for which Pellet's theorem proves that exactly m roots (with multiplicity) lie in
// the open disk |t| < r, the smallest such radius that the search finds; infinite when it finds
// none. Expects rounding to nearest.
long double pellet_radius(const Taylor& t, int m);

} // namespace quartic::pellet

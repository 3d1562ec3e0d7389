// Roots at the ends of the exponent range and beyond it: the polynomial split by the sizes of its
// roots into levels far apart, each level solved and proven on its own scale.
#pragma once

#include "grund/einschluss.h"
#include "grund/namensraeume.h"

namespace quartic::eingang {

// True when the coefficients of k[0] x^n + ... + k[n] (n >= 1, k[0] and k[n] nonzero) give some
// root a size beyond 2^16000 or below 2^-16000 (by the Newton polygon): next to the ends of the
// range, or beyond them.
bool am_rand(const long double* k, int n);

// The n disks of the roots of k[0] x^n + ... + k[n] (k[0] and k[n] nonzero; fehler nullptr or
// bounds as for einschliessen_polynom), in no order. Each level of roots (sizes within 2^96 of
// the next) is solved as the polynomial of its part of the Newton polygon, on its own scale;
// each of its clusters is then proven by Pellet's test on the whole polynomial on that scale, and
// all finite disks are proven apart. A root with a part beyond LDBL_MAX in size gets radius
// INFINITY, that part of its centre INFINITY with the part's sign, the other part as
// approximated. False where a test fails.
bool stufen_einschliessen(const long double* k, const long double* fehler, int n, Einschluss* aus);

} // namespace quartic::eingang

// Exact multiple roots: a point at which the polynomial divides by a power of x - c without a
// rounding, proven so in exact arithmetic.
#pragma once

#include "grund/einschluss.h"
#include "grund/namensraeume.h"
#include "grund/polynom.h"

namespace quartic::einschluss {

// For exact coefficients and the closed form's approximations z of the p.n roots of p: each group
// of approximations close together (see gruppiere) of m >= 2 taken to a real point c at which p
// is (x - c)^m times a polynomial, each division exact in extended precision; such a group's disk
// is c with radius 0. The roots left, one per other group, are those of the quotient, each disk
// from Newton's inclusion (a root within n |q / q'|) near the formula's root of a quadratic (or
// the group's approximation), tight as for a simple root. True when every group of two or more
// is such a point and all disks are apart, which proves the counts: aus then holds each root's
// disk (unsorted; a cluster's entries share theirs). False otherwise, aus untouched.
bool exakt_mehrfach(const Polynom& p, const Punkt z[4], Einschluss aus[4]);

} // namespace quartic::einschluss

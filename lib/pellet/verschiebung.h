// The Taylor shift of a quartic to a real point of moderate size, quickly: two compensated
// Horner schemes where the cancellation is, the rest plainly, with proven bounds.
#pragma once

#include "grund/namensraeume.h"
#include "grund/polynom.h"

namespace quartic::pellet {

// The coefficients and bounds of p (a quartic) and the binary exponent e of a point all within
// 2^+-1000: the terms of the shift below then stay below 2^5000, far from overflow and underflow.
bool maessig(const Polynom& p, int e);

// The Taylor coefficients of p at c (both of moderate size, see maessig), highest power first:
// p(c + t) = q[0] t^4 + ... + q[4]; each true coefficient, of p and of every polynomial within
// p's bounds, lies within schranken[i] of q[i]. vier: c is the mean of four close roots, where
// the t^2 and t^3 coefficients cancel too and are computed as carefully as the lowest two.
// Expects rounding to nearest.
void verschiebe(const Polynom& p, long double c, bool vier, long double q[5],
                long double schranken[5]);

} // namespace quartic::pellet

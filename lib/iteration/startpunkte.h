// Starting points of the iteration from the Newton polygon.
#pragma once

#include "grund/namensraeume.h"
#include "grund/polynom.h"

namespace quartic::iteration {

// Starting points on circles whose radii come from the upper convex hull of (j, log2|a_j|),
// a_j being the coefficient of x^j: each edge of the hull gives as many points as it is long.
void startpunkte(const Polynom& p, Punkt z[4]);

} // namespace quartic::iteration

// Weierstrass radii: proven disks around the approximations of the roots.
#pragma once

#include "grund/namensraeume.h"
#include "grund/polynom.h"
#include "iteration/ansicht.h"

namespace quartic::einschluss {

// True when all approximations lie between 2^-4000 and 2^4001 in size (or are 0).
bool gemaessigte_punkte(const Punkt z[4], int n);

// Radius of the Weierstrass disk of z[i]: n |p(z_i)| / |A prod (z_i - z_j)|, every rounding
// taken against the bound. Infinite when two approximations coincide.
long double weierstrass_radius(const Polynom& p, const Punkt z[4], int i, Ansicht& ansicht,
                               bool gemaessigt);

} // namespace quartic::einschluss
